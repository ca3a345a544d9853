#include "table/Solitaire.h"

#include <algorithm>
#include <random>
#include <utility>

#include "dealcode/DealCode.h"
#include "dealcode/DealRequest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "table/ClockText.h"
#include "table/Selectable.h"

namespace {
constexpr int kColumns = 7;
constexpr float kDealWait = 0.05f;
constexpr float kDealYStep = 0.2f;
constexpr float kDealZFirst = 0.03f;
constexpr float kDealZStep = 0.03f;
// Every waste card lies at this local x and y under the stock base; each draw lies a step nearer.
constexpr float kWasteX = 4.9f;
constexpr float kWasteY = 0;
constexpr float kWasteDepth = 0.2f;
constexpr float kWasteDepthStep = 0.01f;

std::string RestackBanner() {
    return std::string(47, 'X') + "Calist" + std::string(10, 'i') + "=" + std::string(42, '>');
}
}  // namespace

void Solitaire::Start() {
    userInput = TableInputRef::Find(scene());
    engine::GameObject* countLabel = scene().Find("deckCountText");
    deckCountText = countLabel ? countLabel->GetComponent<engine::Text>() : nullptr;

    LoadFaces("NewCardSmall");

    bottoms = {&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6};
    if (TableResume* saved = engine::InterfaceRef<TableResume>::Find(scene()).Get();
        saved && saved->ResumeTable(*this))
        return;
    PlayCards();
}

void Solitaire::LoadFaces(std::string_view sheet) {
    std::vector<const engine::Sprite*> faces = engine().resources().LoadAll(sheet);
    if (faces.size() > cardFaces.size())
        log().Error(std::string(sheet) + " holds " + std::to_string(faces.size()) +
                    " sprites; only the first " + std::to_string(cardFaces.size()) + " are card faces");
    for (std::size_t i = 0; i < faces.size() && i < cardFaces.size(); ++i) cardFaces[i] = faces[i];
}

void Solitaire::RemapReferences(const engine::ReferenceMap& copies) {
    copies.Remap(deckButton);
    for (engine::Ref<engine::GameObject>& base : bottomPos) copies.Remap(base);
    for (engine::Ref<engine::GameObject>& base : topPos) copies.Remap(base);
    for (engine::Ref<engine::GameObject>& card : mycards) copies.Remap(card);
}

void Solitaire::FixedUpdate() {
    if (gameoverpaneliaktif) return;
    ShowClock();
}

void Solitaire::ShowClock() {
    toplamzaman = resumedSeconds + time().timeSinceLevelLoad();
    dakika = ClockText::Minutes(toplamzaman);
    saniye = ClockText::Seconds(toplamzaman);
    if (zamantext) zamantext->text = ClockText::Format(dakika, saniye);
    if (const TableInput* input = userInput.Get(); harakettext && input)
        harakettext->text = std::to_string(input->MoveCount());
}

Solitaire::CardList Solitaire::GenerateDeck() {
    CardList names;
    names.reserve(suits.size() * values.size());
    for (std::string_view suit : suits)
        for (std::string_view value : values) names.push_back(std::string(suit).append(value));
    return names;
}

Solitaire::Deal Solitaire::NewDeal(std::uint64_t dealSeed) {
    Deal deal;
    deal.deck = GenerateDeck();
    engine::RandomGenerator random(dealSeed);
    Shuffle(deal.deck, random, deal.shuffle);
    std::array<CardList*, kColumns> columns;
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = &deal.columns[i];
    SolitaireSort(deal.deck, columns);
    return deal;
}

Solitaire::Deal Solitaire::DealForSeed(std::uint64_t seed) {
    engine::Random random(seed);
    return NewDeal(DealSeedFrom(random));
}

void Solitaire::PlayCards() {
    gameId = (static_cast<std::uint64_t>(std::random_device()()) << 32) | std::random_device()();
    dealSeed = NextDealSeed();
    Deal deal = NewDeal(*dealSeed);
    for (std::size_t i = 0; i < bottoms.size(); ++i) *bottoms[i] = std::move(deal.columns[i]);
    deck = std::move(deal.deck);
    kartlarinsirasi = std::move(deal.shuffle);
    StartCoroutine(SolitaireDeal());
    PlayClip(0);
    SortDeckIntoTrips();
}

void Solitaire::Shuffle(CardList& list) {
    dealSeed = NextDealSeed();
    engine::RandomGenerator random(*dealSeed);
    Shuffle(list, random, kartlarinsirasi);
}

void Solitaire::Shuffle(CardList& list, engine::RandomGenerator& random, std::string& record) {
    record.clear();
    std::size_t n = list.size();
    while (n > 1) {
        const int k = random.Range(0, static_cast<int>(n));
        record.append(std::to_string(k)).push_back(',');
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[n]);
    }
}

std::uint64_t Solitaire::NextDealSeed() {
    if (dealRequest)
        if (std::optional<std::uint64_t> requested = dealRequest->Take())
            return *requested % DealCode::kSeeds;
    if (chosenDealSeed) return *chosenDealSeed % DealCode::kSeeds;
    return DealSeedFrom(engine().random());
}

std::string Solitaire::DealCodeText() const { return dealSeed ? DealCode::Encode(*dealSeed) : std::string(); }

std::uint64_t Solitaire::DealSeedFrom(engine::Random& random) {
    // The modulo's bias is below one in 600 million: every deal stays as likely as the next.
    return random.NewGenerator().Next() % DealCode::kSeeds;
}

void Solitaire::SolitaireSort() { SolitaireSort(deck, bottoms); }

void Solitaire::SolitaireSort(CardList& names, const std::array<CardList*, 7>& columns) {
    for (int pass = 0; pass < kColumns; ++pass)
        for (int column = pass; column < kColumns && !names.empty(); ++column) {
            columns[static_cast<std::size_t>(column)]->push_back(std::move(names.back()));
            names.pop_back();
        }
}

engine::Routine Solitaire::SolitaireDeal() {
    // Only the names the sort gave each column are dealt, counted now: a name that joins a column list
    // during the deal belongs to a card object that exists already.
    std::array<std::size_t, kColumns> dealt{};
    for (std::size_t i = 0; i < dealt.size(); ++i) dealt[i] = bottoms[i]->size();

    for (int i = 0; i < kColumns; ++i) {
        const CardList& column = *bottoms[static_cast<std::size_t>(i)];
        const std::size_t count = dealt[static_cast<std::size_t>(i)];
        float yOffset = 0;
        float zOffset = kDealZFirst;
        for (std::size_t k = 0; k < count; ++k) {
            co_await engine::WaitForSeconds{kDealWait};
            if (k >= column.size()) break;  // the column lost names meanwhile: nothing left to deal
            PlaceDealtCard(i, column[k], yOffset, zOffset, k + 1 == count);
            yOffset += kDealYStep;
            zOffset += kDealZStep;
        }
        columnsDealt = i + 1;
    }
}

void Solitaire::PlaceDealtCard(int column, const std::string& name, float yOffset, float zOffset,
                               bool faceUp) {
    engine::GameObject& base = *bottomPos[static_cast<std::size_t>(column)];
    const engine::Vec3 p = base.WorldPosition();
    engine::GameObject& card = scene().Instantiate(*cardPrefab, {p.x, p.y - yOffset, p.z - zOffset}, &base);
    card.name = name;
    if (Selectable* record = card.GetComponent<Selectable>()) {
        record->Location = card.localPosition;
        record->row = column;
        if (faceUp) record->faceUp = true;
    }
}

void Solitaire::SortDeckIntoTrips() {
    tripsRemainder = 0;
    trips = static_cast<int>(deck.size());
    deckTrips.clear();
    for (const std::string& name : deck) deckTrips.push_back(CardList{name});
}

void Solitaire::PlayClip(std::size_t index) {
    if (seskaynagi && index < sesler.size()) seskaynagi->PlayOneShot(sesler[index]);
}

void Solitaire::DealFromDeck() {
    engine::GameObject& stock = *deckButton;
    for (const engine::GameObject* child : stock.children())
        if (child->tag == "Card") Remove(deck, child->name);

    if (deckLocation < trips && static_cast<std::size_t>(deckLocation) < deckTrips.size()) {
        PlayClip(1);
        const float d = myzOffset - kWasteDepth;
        for (const std::string& name : deckTrips[static_cast<std::size_t>(deckLocation)]) {
            const engine::Vec3 at = stock.WorldPosition();
            engine::GameObject& card = PutOnWaste(name, at);
            const engine::Vec3 rest{kWasteX * wasteSide, kWasteY, d + at.z};
            engine().tween().MoveLocal(card, rest, kartharakethizi);
            if (Selectable* record = card.GetComponent<Selectable>()) record->Location = rest;
            BringToFront(card);
            if (TableInput* input = userInput.Get()) input->CardDrawn(*this, card, stock);
        }
        if (deck.empty()) ShowStock(false);
        ++deckLocation;
        myzOffset -= kWasteDepthStep;
        ShowDeckCount();
    } else if (!deck.empty() || !tripsOnDisplay.empty()) {
        ShowStock(true);
        RestackTopDeck();
        ShowDeckCount();
    } else {
        ShowStock(false);
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("Koyacak kart yok");
    }
}

engine::GameObject& Solitaire::PutOnWaste(const std::string& name, engine::Vec3 worldPosition) {
    engine::GameObject& card = scene().Instantiate(*cardPrefab, worldPosition, deckButton.Get());
    card.name = name;
    if (Selectable* record = card.GetComponent<Selectable>()) {
        record->ReadName();
        record->faceUp = true;
        record->inDeckPile = true;
    }
    tripsOnDisplay.push_back(card.name);
    Remove(deck, card.name);
    return card;
}

void Solitaire::RestackTopDeck() {
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error(RestackBanner());
    deck.clear();
    for (const engine::Ref<engine::GameObject>& entry : StockPile()) {
        engine::GameObject* object = entry.Get();
        if (!object) continue;  // went with its parent
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("adasdadasdasd");
        if (object->name == "DeckButton") continue;
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error(object->name);
        deck.push_back(object->name);
        DestroyFromStock(*object);
    }
    PlayClip(0);
    if (TableInput* input = userInput.Get()) {
        input->Restacked();
        // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
        log().Error("Karistiriyoruz");
        // On purpose: a documented leftover debug line; keep its text as it is.
        log().Info("history click artti=>" + std::to_string(input->MoveCount()));
    }
    tripsOnDisplay.clear();
    myzOffset = 0;
    SortDeckIntoTrips();
    deckLocation = 0;
}

void Solitaire::RestackDebug() {
    for (const engine::Ref<engine::GameObject>& entry : StockPile()) {
        engine::GameObject* object = entry.Get();
        if (object && object->name != "DeckButton") DestroyFromStock(*object);
    }
}

std::vector<engine::Ref<engine::GameObject>> Solitaire::StockPile() const {
    std::vector<engine::Ref<engine::GameObject>> pile;
    if (engine::GameObject* stock = deckButton.Get())
        stock->ForEachInSubtree([&](engine::GameObject& o) { pile.emplace_back(o); }, false);
    return pile;
}

void Solitaire::DestroyFromStock(engine::GameObject& object) {
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("Sildi=>" + object.name);
    log().Error("Debug: " + object.name + "  " + object.tag);
    // Destroying an object ends its tweens, so a card never moves on after it is gone.
    scene().DestroyImmediate(object);
    // On purpose: the game's documented line, at error level though nothing failed; do not "fix" it.
    log().Error("Bitti=>");
}

void Solitaire::ShowStock(bool shown) {
    engine::GameObject* stock = deckButton.Get();
    if (auto* sprite = stock ? stock->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->enabled = shown;
}

void Solitaire::ShowDeckCount() {
    if (engine::Text* label = deckCountText.Get()) label->text = std::to_string(deck.size());
}

Solitaire::CardList* Solitaire::Column(int index) {
    return index >= 0 && index < kColumns ? bottoms[static_cast<std::size_t>(index)] : nullptr;
}

const Solitaire::CardList* Solitaire::Column(int index) const {
    return index >= 0 && index < kColumns ? bottoms[static_cast<std::size_t>(index)] : nullptr;
}

void Solitaire::Remove(CardList& list, std::string_view name) {
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) list.erase(it);
}

void Solitaire::BringToFront(engine::GameObject& object) {
    auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The counter's low 32 bits read as a signed number, plus 1, wrapping as 32-bit arithmetic does.
    sprite->sortingOrder = static_cast<std::int32_t>(static_cast<std::uint32_t>(biggestindex) + 1u);
    ++biggestindex;
}

void Solitaire::BringRunToFront(engine::GameObject& object) {
    BringToFront(object);
    object.ForEachInSubtree([this](engine::GameObject& o) { BringToFront(o); }, false);
}
