/*
 * Maps a JSON tree onto rows and back. A path with no keys means all members, one key a member,
 * two a child row, and longer paths lead into the JSON of one child row, which is read and
 * rewritten whole. Writes keep four tables in step: members, their children, the orders asked for
 * so far, and each child's place in each of those orders. Reads that want such an order take it
 * from the places, and other ordered reads sort in memory. The private helpers open no transaction
 * themselves, so they must run inside one held by Read, Write or the caller.
 */
#include "platform/services/embedded/SqliteTree.h"

#include <cstdint>
#include <stdexcept>

#include "platform/engine/JsonReader.h"
#include "platform/services/DatabaseValue.h"
#include "platform/services/embedded/JsonTree.h"

namespace services {

namespace {

// The root's member named '' holds a root that is itself a leaf: no key is empty.
const std::string kLeafRoot;

// Throws instead of returning null, so that damaged text is not taken for an absent node; inside a
// write transaction the exception also rolls back the changes made so far.
Json Parse(const std::string& text) {
    std::string error;
    std::optional<Json> value = engine::JsonReader::Parse(text, error);
    if (!value) throw std::runtime_error("A stored value is damaged: " + error);
    return std::move(*value);
}

// Appends a member without looking it up: the keys come from one table's primary key.
void Append(Json& object, std::string key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// The object of the rows of a statement that selects (key, JSON value), in their order.
Json Collect(SqliteStatement& rows) {
    Json node = Json::object();
    while (rows.Step()) Append(node, rows.Text(0), Parse(rows.Text(1)));
    return node;
}

// Keeps the places of children in the orders kept for their tree, with one prepared statement.
class Places {
  public:
    // Takes the orders to maintain; with an empty list Put writes nothing. REPLACE lets the same
    // child be put again after its value changed, leaving one row per tree, order and key.
    Places(SqliteConnection& db, std::vector<ChildOrder> orders)
        : orders_(std::move(orders)), put_(db.Prepare(R"(
              INSERT OR REPLACE INTO tree_order_places(tree, child, key, rank, value, key_is_text, key_number)
              VALUES (?, ?, ?, ?, ?, ?, ?))")) {}

    void Put(const std::string& tree, const std::string& key, const Json& child) {
        // The key breaks ties between equal values. A key read as an integer gets key_is_text 0
        // and its number, any other gets 1 and a null number, so "9" comes before "10" and both
        // before "abc", where plain text order would put "10" first.
        const std::optional<std::int32_t> number = ChildOrder::IntegerKey(key);
        for (const ChildOrder& order : orders_) {
            const ChildOrder::Place at = order.PlaceOf(child);
            put_.Bind(1, tree).Bind(2, order.Child()->ToString()).Bind(3, key).Bind(4, std::int64_t{at.rank});
            BindValue(at.value);
            put_.Bind(6, std::int64_t{number ? 0 : 1});
            if (number) {
                put_.Bind(7, std::int64_t{*number});
            } else {
                put_.BindNull(7);
            }
            put_.Run();
            // The one prepared statement serves each order and child in turn, so it must be reset
            // before the next binding.
            put_.Reset();
        }
    }

  private:
    // Numbers as SQLite numbers (which compare across integers and reals), strings as text.
    void BindValue(const Json* value) {
        // A null pointer is stored as SQL null, leaving the rank to place the child. Otherwise the
        // value must be a string or a number, since get<double> throws for other kinds.
        if (value == nullptr) {
            put_.BindNull(5);
        } else if (value->is_string()) {
            put_.Bind(5, std::string_view(value->get_ref<const std::string&>()));
        } else if (value->is_number_integer() && !value->is_number_unsigned()) {
            // The JSON library's is_number_integer is also true for unsigned numbers, so they are
            // excluded here and range-checked next. 9223372036854775807 still fits a 64-bit SQLite
            // integer, while 9223372036854775808 falls through to the last branch and is stored as
            // a rounded double.
            put_.Bind(5, value->get<std::int64_t>());
        } else if (value->is_number_unsigned() &&
                   value->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
            put_.Bind(5, static_cast<std::int64_t>(value->get<std::uint64_t>()));
        } else {
            put_.Bind(5, value->get<double>());
        }
    }

    std::vector<ChildOrder> orders_;
    SqliteStatement put_;
};

}  // namespace

void SqliteTree::CreateTables(SqliteConnection& db) {
    // Can run on each opening, as existing tables and indexes are left alone. The value column of
    // tree_order_places has no declared type, so SQLite keeps numbers and text as they were bound
    // instead of converting them. The last index lists its columns in the sequence of
    // ReadOrdered's ORDER BY; the two must change together, or a limited read has to sort the
    // whole tree.
    db.Execute(R"(
        CREATE TABLE IF NOT EXISTS tree_members(
            name TEXT PRIMARY KEY, position INTEGER NOT NULL, leaf TEXT) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS tree_children(
            tree TEXT NOT NULL, key TEXT NOT NULL, position INTEGER NOT NULL, value TEXT NOT NULL,
            PRIMARY KEY (tree, key)) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS tree_children_in_order ON tree_children(tree, position);
        CREATE TABLE IF NOT EXISTS tree_orders(
            tree TEXT NOT NULL, child TEXT NOT NULL, PRIMARY KEY (tree, child)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS tree_order_places(
            tree TEXT NOT NULL, child TEXT NOT NULL, key TEXT NOT NULL, rank INTEGER NOT NULL, value,
            key_is_text INTEGER NOT NULL, key_number INTEGER, PRIMARY KEY (tree, child, key)) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS tree_order_places_in_order
            ON tree_order_places(tree, child, rank, value, key_is_text, key_number, key);
    )");
}

// ---- Reading

Json SqliteTree::Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
                      std::optional<std::size_t> limit) const {
    // Only the children of a root member have rows to index. Deeper nodes, and orders without a
    // child path, are read whole and sorted by Apply below.
    if (path.Keys().size() == 1 && order && order->Child()) {
        const std::string& tree = path.Keys()[0];
        // Looking first in a read transaction spares the usual case the write lock. Another
        // connection may add the same index between the two transactions; that does no harm,
        // because AddIndex ignores a known order and replaces places already there.
        if (!db_.Read([&] { return Indexed(tree, order->Child()->ToString()); }))
            db_.Write([&] { AddIndex(tree, *order); });
        return db_.Read([&] { return ReadOrdered(tree, *order, limit); });
    }
    Json node = db_.Read([&] { return ReadNode(path); });
    return order ? order->Apply(node, limit) : node;
}

Json SqliteTree::ReadNode(const DatabasePath& path) const {
    const std::vector<std::string>& keys = path.Keys();
    if (keys.empty()) return ReadRoot();
    if (keys.size() == 1) return ReadMember(keys[0]).value_or(Json());
    // The first two keys select the row, and Find goes on from index 2 inside its JSON. A missing
    // row, or a member that is a leaf, gives a null child to search in.
    return JsonTree::Find(ReadChild(keys[0], keys[1]), keys, 2);
}

Json SqliteTree::ReadRoot() const {
    SqliteStatement members = db_.Prepare("SELECT name, leaf FROM tree_members ORDER BY position");
    Json root = Json::object();
    while (members.Step()) {
        std::string name = members.Text(0);
        // This row stands alone when present: WriteRoot empties the table before adding it, and
        // WriteInTransaction removes it before storing anything below the root.
        if (name == kLeafRoot) return Parse(members.Text(1));
        Append(root, name, members.IsNull(1) ? ReadChildren(name) : Parse(members.Text(1)));
    }
    return root;
}

// The member's value; nothing when the root has no such member.
std::optional<Json> SqliteTree::ReadMember(const std::string& name) const {
    std::optional<Member> member = FindMember(name);
    if (!member) return std::nullopt;
    return member->leaf ? Parse(*member->leaf) : ReadChildren(name);
}

std::optional<SqliteTree::Member> SqliteTree::FindMember(const std::string& name) const {
    SqliteStatement member = db_.Prepare("SELECT leaf FROM tree_members WHERE name = ?");
    member.Bind(1, name);
    if (!member.Step()) return std::nullopt;
    return Member{member.OptionalText(0)};
}

Json SqliteTree::ReadChildren(const std::string& tree) const {
    SqliteStatement children =
        db_.Prepare("SELECT key, value FROM tree_children WHERE tree = ? ORDER BY position");
    children.Bind(1, tree);
    return Collect(children);
}

Json SqliteTree::ReadChild(const std::string& tree, const std::string& key) const {
    SqliteStatement child = db_.Prepare("SELECT value FROM tree_children WHERE tree = ? AND key = ?");
    child.Bind(1, tree).Bind(2, key);
    return child.Step() ? Parse(child.Text(0)) : Json();
}

Json SqliteTree::ReadOrdered(const std::string& tree, const ChildOrder& order,
                             std::optional<std::size_t> limit) const {
    std::optional<Member> member = FindMember(tree);
    if (!member) return Json();
    if (member->leaf) return Parse(*member->leaf);  // a leaf stays as it is
    // SQLite sorts nulls before numbers and numbers before text, so within one rank the untyped
    // value column gives that sequence; the three key columns then settle ties.
    SqliteStatement children = db_.Prepare(R"(
        SELECT p.key, c.value FROM tree_order_places p JOIN tree_children c ON c.tree = p.tree AND c.key = p.key
        WHERE p.tree = ? AND p.child = ?
        ORDER BY p.rank, p.value, p.key_is_text, p.key_number, p.key LIMIT ?)");
    children.Bind(1, tree).Bind(2, order.Child()->ToString());
    // SQLite takes a negative LIMIT as no limit, so one statement serves both cases.
    children.Bind(3, limit ? static_cast<std::int64_t>(*limit) : std::int64_t{-1});
    return Collect(children);
}

bool SqliteTree::Indexed(const std::string& tree, const std::string& child) const {
    SqliteStatement known = db_.Prepare("SELECT 1 FROM tree_orders WHERE tree = ? AND child = ?");
    known.Bind(1, tree).Bind(2, child);
    return known.Step();
}

// Registers the order and then places the children already stored. Both belong in one write
// transaction: a child written in between would otherwise be missed, or the order would count as
// indexed while places are lacking.
void SqliteTree::AddIndex(const std::string& tree, const ChildOrder& order) const {
    SqliteStatement add = db_.Prepare("INSERT OR IGNORE INTO tree_orders(tree, child) VALUES (?, ?)");
    add.Bind(1, tree).Bind(2, order.Child()->ToString()).Run();
    SqliteStatement children = db_.Prepare("SELECT key, value FROM tree_children WHERE tree = ?");
    children.Bind(1, tree);
    Places places(db_, {order});
    while (children.Step()) places.Put(tree, children.Text(0), Parse(children.Text(1)));
}

// ---- Writing

void SqliteTree::Write(const DatabasePath& path, Json value) const {
    db_.Write([&] { WriteInTransaction(path, std::move(value)); });
}

void SqliteTree::WriteInTransaction(const DatabasePath& path, Json value) const {
    const std::vector<std::string>& keys = path.Keys();
    if (keys.empty()) {
        WriteRoot(std::move(value));
        return;
    }
    // Writing null only removes, and a leaf root has nothing below it to remove, so it stays in
    // that case.
    if (!value.is_null()) RemoveMember(kLeafRoot);  // a leaf root gives way to an object
    if (keys.size() == 1) {
        WriteMember(keys[0], std::move(value));
    } else {
        WriteBelowMember(keys, std::move(value));
    }
}

void SqliteTree::WriteRoot(Json value) const {
    // tree_orders is kept on purpose: WriteMember reads it through OrdersOf and fills the places
    // of the new children, so that indexed orders remain complete after the root is replaced.
    db_.Execute("DELETE FROM tree_members; DELETE FROM tree_children; DELETE FROM tree_order_places;");
    if (!value.is_object()) {
        if (!value.is_null()) PlaceMember(kLeafRoot, value.dump());
        return;
    }
    for (auto& [name, member] : value.items()) WriteMember(name, std::move(member));
}

void SqliteTree::WriteMember(const std::string& name, Json value) const {
    if (!DatabaseValueExists(value)) {
        RemoveMember(name);
        return;
    }
    // Clears the rows below the member but not its own row, so that PlaceMember finds it and the
    // member keeps its position.
    ClearMember(name);
    if (!value.is_object()) {
        PlaceMember(name, value.dump());
        return;
    }
    PlaceMember(name, std::nullopt);
    Places places(db_, OrdersOf(name));
    SqliteStatement put =
        db_.Prepare("INSERT INTO tree_children(tree, key, position, value) VALUES (?, ?, ?, ?)");
    // The old children are gone, so positions restart at 1 and follow the new object's own
    // sequence.
    std::int64_t position = 0;
    for (const auto& [key, child] : value.items()) {
        put.Bind(1, name).Bind(2, key).Bind(3, ++position).Bind(4, child.dump()).Run();
        put.Reset();
        places.Put(name, key, child);
    }
}

// Reads the child row, changes it in memory and stores it again. Writing 5 at the keys a, b, c
// loads child b of a, sets c in it and stores {"c":5} if b was absent; other members of an
// existing b are kept. With two keys the value replaces the child itself.
void SqliteTree::WriteBelowMember(const std::vector<std::string>& keys, Json value) const {
    const std::string& tree = keys[0];
    const std::string& key = keys[1];
    std::optional<Member> member = FindMember(tree);
    const bool isObject = member && !member->leaf;
    if (value.is_null() && !isObject) return;  // nothing stands there to remove
    Json child = isObject ? ReadChild(tree, key) : Json();
    JsonTree::Replace(child, keys, 2, std::move(value));
    // The member's row must exist before its child does, since reads look at tree_members first.
    // If the new value turns out not to exist, the check for remaining children below removes this
    // row again.
    if (!isObject) PlaceMember(tree, std::nullopt);  // a leaf standing there gives way
    if (DatabaseValueExists(child)) {
        PutChild(tree, key, child);
        return;
    }
    RemoveChild(tree, key);
    SqliteStatement left = db_.Prepare("SELECT 1 FROM tree_children WHERE tree = ? LIMIT 1");
    left.Bind(1, tree);
    if (!left.Step()) RemoveMember(tree);  // an object left empty goes with its last child
}

void SqliteTree::ClearMember(const std::string& name) const {
    SqliteStatement children = db_.Prepare("DELETE FROM tree_children WHERE tree = ?");
    children.Bind(1, name).Run();
    SqliteStatement places = db_.Prepare("DELETE FROM tree_order_places WHERE tree = ?");
    places.Bind(1, name).Run();
}

// The position goes with the row, so a member written again later is added at the end. Its orders
// stay registered, and its new children are indexed as they are written.
void SqliteTree::RemoveMember(const std::string& name) const {
    ClearMember(name);
    SqliteStatement member = db_.Prepare("DELETE FROM tree_members WHERE name = ?");
    member.Bind(1, name).Run();
}

// Adds the member at the end, or changes it where it stands: a replaced member keeps its place.
void SqliteTree::PlaceMember(const std::string& name, const std::optional<std::string>& leaf) const {
    // One more than the highest position, or 1 in an empty table: with positions 1, 2 and 4 the
    // next is 5, and gaps are not filled. On a conflict only the leaf changes; a null leaf marks a
    // member whose children are rows.
    SqliteStatement place = db_.Prepare(R"(
        INSERT INTO tree_members(name, position, leaf)
        VALUES (?, (SELECT coalesce(max(position), 0) + 1 FROM tree_members), ?)
        ON CONFLICT(name) DO UPDATE SET leaf = excluded.leaf)");
    place.Bind(1, name).Bind(2, leaf).Run();
}

void SqliteTree::PutChild(const std::string& tree, const std::string& key, const Json& child) const {
    // Positions count per tree, hence the numbered parameters, which let ?1 be used twice. An
    // existing child keeps its position and gets the new value.
    SqliteStatement put = db_.Prepare(R"(
        INSERT INTO tree_children(tree, key, position, value)
        VALUES (?1, ?2, (SELECT coalesce(max(position), 0) + 1 FROM tree_children WHERE tree = ?1), ?3)
        ON CONFLICT(tree, key) DO UPDATE SET value = excluded.value)");
    put.Bind(1, tree).Bind(2, key).Bind(3, child.dump()).Run();
    Places(db_, OrdersOf(tree)).Put(tree, key, child);
}

void SqliteTree::RemoveChild(const std::string& tree, const std::string& key) const {
    SqliteStatement child = db_.Prepare("DELETE FROM tree_children WHERE tree = ? AND key = ?");
    child.Bind(1, tree).Bind(2, key).Run();
    // No foreign key ties the places to the child, so they are deleted here as well.
    SqliteStatement places = db_.Prepare("DELETE FROM tree_order_places WHERE tree = ? AND key = ?");
    places.Bind(1, tree).Bind(2, key).Run();
}

// Turns the stored path texts back into orders. A tree that was never read in an order by a child
// gives an empty list, and writing to it then costs no place rows.
std::vector<ChildOrder> SqliteTree::OrdersOf(const std::string& tree) const {
    SqliteStatement known = db_.Prepare("SELECT child FROM tree_orders WHERE tree = ?");
    known.Bind(1, tree);
    std::vector<ChildOrder> orders;
    while (known.Step()) orders.emplace_back(DatabasePath::Parse(known.Text(0)));
    return orders;
}

}  // namespace services
