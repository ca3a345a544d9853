#pragma once
// The realtime database's JSON tree in tables of the data file, stored so that a read touches only what
// it returns: a row per member of the root (a leaf's value, or a tree of children), and a row per child
// of those trees holding the child's JSON. Members and children keep the order in which they were first
// written. An order by a child is kept as an index of its own from the first query that asks for it, so
// that the first rows of a large tree in that order come without reading the rest.

#include <cstddef>
#include <optional>

#include "platform/services/ChildOrder.h"
#include "platform/services/DatabasePath.h"
#include "platform/services/Json.h"
#include "platform/services/embedded/SqliteConnection.h"

namespace services {

class SqliteTree {
  public:
    // The connection must outlive the tree.
    explicit SqliteTree(SqliteConnection& db) : db_(db) {}

    // Makes the tables when missing; inside a write transaction.
    static void CreateTables(SqliteConnection& db);

    // The node at the path with its children in `order`, cut to `limit`; null when there is none.
    Json Read(const DatabasePath& path, const std::optional<ChildOrder>& order,
              std::optional<std::size_t> limit) const;
    // Stores a value in stored form at the path (null removes the node) in one transaction.
    void Write(const DatabasePath& path, Json value) const;
    // The same inside a write transaction that the caller holds.
    void WriteInTransaction(const DatabasePath& path, Json value) const;

  private:
    // A member of the root: its leaf value's JSON, or none when its children are rows.
    struct Member {
        std::optional<std::string> leaf;
    };

    std::optional<Member> FindMember(const std::string& name) const;
    Json ReadNode(const DatabasePath& path) const;
    Json ReadRoot() const;
    std::optional<Json> ReadMember(const std::string& name) const;
    Json ReadChildren(const std::string& tree) const;
    Json ReadChild(const std::string& tree, const std::string& key) const;
    Json ReadOrdered(const std::string& tree, const ChildOrder& order,
                     std::optional<std::size_t> limit) const;
    bool Indexed(const std::string& tree, const std::string& child) const;
    void AddIndex(const std::string& tree, const ChildOrder& order) const;

    void WriteRoot(Json value) const;
    void WriteMember(const std::string& name, Json value) const;
    void WriteBelowMember(const std::vector<std::string>& keys, Json value) const;
    void ClearMember(const std::string& name) const;
    void RemoveMember(const std::string& name) const;
    void PlaceMember(const std::string& name, const std::optional<std::string>& leaf) const;
    void PutChild(const std::string& tree, const std::string& key, const Json& child) const;
    void RemoveChild(const std::string& tree, const std::string& key) const;
    std::vector<ChildOrder> OrdersOf(const std::string& tree) const;

    SqliteConnection& db_;
};

}  // namespace services
