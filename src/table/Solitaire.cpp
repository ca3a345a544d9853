#include "table/Solitaire.h"

#include <utility>

#include "flow/ClockText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "play/UserInput.h"
#include "table/Selectable.h"

namespace {
constexpr int kColumns = 7;
constexpr float kDealWait = 0.05f;
constexpr float kDealYStep = 0.2f;
constexpr float kDealZFirst = 0.03f;
constexpr float kDealZStep = 0.03f;
}  // namespace

void Solitaire::Start() {
    userInput = scene().FindObjectOfType<UserInput>();
    engine::GameObject* countLabel = scene().Find("deckCountText");
    deckCountText = countLabel ? countLabel->GetComponent<engine::Text>() : nullptr;

    std::vector<const engine::Sprite*> faces = engine().resources().LoadAll("NewCardSmall");
    if (faces.size() > cardFaces.size())
        log().Error("NewCardSmall holds " + std::to_string(faces.size()) + " sprites; only the first " +
                    std::to_string(cardFaces.size()) + " are card faces");
    for (std::size_t i = 0; i < faces.size() && i < cardFaces.size(); ++i) cardFaces[i] = faces[i];

    bottoms = {&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6};
    PlayCards();
}

void Solitaire::FixedUpdate() {
    if (gameoverpaneliaktif) return;
    toplamzaman = time().timeSinceLevelLoad();
    dakika = ClockText::Minutes(toplamzaman);
    saniye = ClockText::Seconds(toplamzaman);
    if (zamantext) zamantext->text = ClockText::Format(dakika, saniye);
    if (harakettext && userInput) harakettext->text = std::to_string(userInput->HMoveCount);
}

Solitaire::CardList Solitaire::GenerateDeck() {
    CardList names;
    names.reserve(suits.size() * values.size());
    for (std::string_view suit : suits)
        for (std::string_view value : values) names.push_back(std::string(suit).append(value));
    return names;
}

void Solitaire::PlayCards() {
    for (CardList* column : bottoms) column->clear();
    deck = GenerateDeck();
    Shuffle(deck);
    SolitaireSort();
    StartCoroutine(SolitaireDeal());
    PlayClip(0);
    SortDeckIntoTrips();
}

void Solitaire::Shuffle(CardList& list) {
    engine::RandomGenerator random = engine().random().NewGenerator();
    std::string record;
    std::size_t n = list.size();
    while (n > 1) {
        const int k = random.Range(0, static_cast<int>(n));
        record.append(std::to_string(k)).push_back(',');
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[n]);
    }
    kartlarinsirasi = std::move(record);
}

void Solitaire::SolitaireSort() {
    for (int pass = 0; pass < kColumns; ++pass)
        for (int column = pass; column < kColumns && !deck.empty(); ++column) {
            bottoms[static_cast<std::size_t>(column)]->push_back(std::move(deck.back()));
            deck.pop_back();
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
    }
}

void Solitaire::PlaceDealtCard(int column, const std::string& name, float yOffset, float zOffset, bool faceUp) {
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

void Solitaire::RestackDebug() {
    if (!deckButton) return;
    // Collected first: destroying an object changes the hierarchy being walked.
    std::vector<engine::Ref<engine::GameObject>> pile;
    deckButton->ForEachInSubtree([&](engine::GameObject& o) { pile.emplace_back(o); }, false);
    for (const auto& entry : pile) {
        engine::GameObject* o = entry.Get();
        if (!o || o->name == "DeckButton") continue;
        log().Error("Sildi=>" + o->name);
        log().Error("Debug: " + o->name + "  " + o->tag);
        scene().DestroyImmediate(*o);
        log().Error("Bitti=>");
    }
}
