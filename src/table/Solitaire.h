#pragma once
// The card table: every card name, the piles as lists of card names, the references to the table's
// scene objects, the sound source, the face sprites, the draw-order counter and the clock fields.
// Exactly one lives in the game scene; a new game is always a fresh scene, never a reset in place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "table/TableInput.h"
#include "table/TableResume.h"

class DealRequest;

class Solitaire : public engine::Behaviour<Solitaire> {
  public:
    using CardList = std::vector<std::string>;

    // Seconds of every tween that moves a card to a local position.
    static constexpr float kartharakethizi = 0.4f;
    // Suit letters and value texts in canonical order; a card name is a suit letter and a value text.
    static constexpr std::array<std::string_view, 4> suits{"C", "H", "S", "D"};
    static constexpr std::array<std::string_view, 13> values{"A", "2", "3",  "4", "5", "6", "7",
                                                             "8", "9", "10", "J", "Q", "K"};

    engine::Ref<engine::GameObject> kullanicilar;
    bool gameoverpaneliaktif = false;
    engine::Ref<engine::Text> zamantext;
    engine::Ref<engine::Text> harakettext;
    float dakika = 0;
    float saniye = 0;
    float toplamzaman = 0;
    engine::Ref<engine::AudioSource> seskaynagi;
    // 0: deal and restack, 1: a card drawn or moved, 2: undo.
    std::vector<const engine::AudioClip*> sesler;
    int undoindex = 0;
    std::vector<engine::Ref<engine::GameObject>> mycards;
    engine::Ref<engine::GameObject> undofunc;
    std::uint64_t biggestindex = 1;
    // The face sprites in canonical order: room for every card, filled at scene start.
    std::array<const engine::Sprite*, 52> cardFaces{};
    engine::Ref<engine::GameObject> cardPrefab;
    // Which side of the stock the waste lies on: 1 right of it, -1 left of it (the left-handed layout).
    float wasteSide = 1;
    engine::Ref<engine::GameObject> deckButton;
    std::array<engine::Ref<engine::GameObject>, 7> bottomPos;
    std::array<engine::Ref<engine::GameObject>, 4> topPos;
    // Entry i is bottom<i> itself, not a copy; scene start sets it again, so that a copied component
    // points at its own lists.
    std::array<CardList*, 7> bottoms{&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6};
    std::vector<CardList> tops;
    CardList tripsOnDisplay;
    std::vector<CardList> deckTrips;
    CardList bottom0;
    CardList bottom1;
    CardList bottom2;
    CardList bottom3;
    CardList bottom4;
    CardList bottom5;
    CardList bottom6;
    CardList deck;
    CardList discardPile;
    int deckLocation = 0;
    int trips = 0;
    int tripsRemainder = 0;
    float myzOffset = 0;
    engine::Ref<engine::Text> deckCountText;
    TableInputRef userInput;  // the input object (UserInput), through the table's view of it
    std::string kartlarinsirasi;
    // The seed this game's shuffle started from, below DealCode::kSeeds (none before the shuffle); its
    // code names the deal.
    std::optional<std::uint64_t> dealSeed;
    // Set by the scene: the deal a player asked for by its code, taken by the next shuffle. Null: every
    // deal is drawn from the engine's random numbers.
    DealRequest* dealRequest = nullptr;
    // The seconds a resumed game had been played before this scene: the clock goes on from there.
    float resumedSeconds = 0;
    // Tells this game from every other, resumed or not (the statistics count each game once); drawn
    // apart from the engine's random numbers, so that a seeded run deals as it always did.
    std::uint64_t gameId = 0;
    // Set before the table starts by a component that chooses the deal (the winnable deals): the seed to
    // deal instead of one drawn at random. A requested deal still comes first.
    std::optional<std::uint64_t> chosenDealSeed;

    void Start() override;
    // Fills cardFaces from the sprite sheet at `sheet` (canonical order); cards made later show them.
    void LoadFaces(std::string_view sheet);
    // The cards and bases are followed to their copies when the menu's Respawn replaces them.
    void RemapReferences(const engine::ReferenceMap& copies) override;
    // The clock and the move counter: refreshes toplamzaman, dakika, saniye and both labels, until the
    // game is won.
    void FixedUpdate() override;
    // The same refresh at once (a resumed game shows its clock before the first fixed step).
    void ShowClock();

    // A new game's lists: the seven columns (lowest card first), the stock (next draw first) and the
    // shuffle record. Every deal comes from here, the scene's and the solver's for a seed alike.
    struct Deal {
        std::array<CardList, 7> columns;
        CardList deck;
        std::string shuffle;
    };
    // Builds, shuffles and sorts a deck, as a new game does, from the deal's seed (its DealCode).
    static Deal NewDeal(std::uint64_t dealSeed);
    // The first deal of a run given this seed (the deal of `solitaire --seed N`).
    static Deal DealForSeed(std::uint64_t seed);
    // The deal seed that a run's random stream gives first (NextDealSeed without a requested deal).
    static std::uint64_t DealSeedFrom(engine::Random& random);

    // The 52 card names in canonical order, as a new list.
    static CardList GenerateDeck();
    void PlayCards();
    // Fisher-Yates from the end with a fresh generator, seeded with the next deal seed (dealSeed); the
    // drawn indices go to kartlarinsirasi.
    void Shuffle(CardList& list);
    // The same with the given generator, the drawn indices into `record`.
    static void Shuffle(CardList& list, engine::RandomGenerator& random, std::string& record);
    // The code of this game's deal (DealCode); empty before the shuffle.
    std::string DealCodeText() const;
    // Moves 28 names from the end of deck into the columns, pass by pass.
    void SolitaireSort();
    static void SolitaireSort(CardList& names, const std::array<CardList*, 7>& columns);
    // Creates the tableau's card objects, one each 0.05 s of game time.
    engine::Routine SolitaireDeal();
    void SortDeckIntoTrips();
    // Plays clip `index` of sesler once on seskaynagi; a missing source or clip plays nothing.
    void PlayClip(std::size_t index);

    // A tap on the stock: draws its next card onto the waste, or restacks the waste once every group has
    // been drawn. Each draw and each restack is one recorded move.
    void DealFromDeck();
    // The debug button: destroys the waste's card objects and changes nothing else.
    void RestackDebug();
    // A new card object on the waste: made at the world position under the stock base, named, face up,
    // listed last in tripsOnDisplay and taken out of deck. The caller places it.
    engine::GameObject& PutOnWaste(const std::string& name, engine::Vec3 worldPosition);
    void ShowStock(bool shown);
    void ShowDeckCount();

    // Column list i, or null when i names no column.
    CardList* Column(int index);
    const CardList* Column(int index) const;
    // True once the deal has created the last card of the column; until then its list must not change.
    bool ColumnDealt(int column) const { return column < columnsDealt; }
    bool Dealt() const { return columnsDealt == static_cast<int>(bottoms.size()); }
    // A resumed game's cards were laid out at once, without the deal.
    void MarkDealt() { columnsDealt = static_cast<int>(bottoms.size()); }
    // Removes the first occurrence of the name; nothing happens when the list does not hold it.
    static void Remove(CardList& list, std::string_view name);

    // Brings the object's sprite to the front: the draw-order counter plus 1, then the counter goes up.
    void BringToFront(engine::GameObject& object);
    // The same for the object, then for every sprite in its subtree, the object's own first again.
    void BringRunToFront(engine::GameObject& object);

  private:
    // The requested deal's seed, else one drawn from the engine's main stream.
    std::uint64_t NextDealSeed();
    void PlaceDealtCard(int column, const std::string& name, float yOffset, float zOffset, bool faceUp);
    void RestackTopDeck();
    // The stock base and its active descendants, depth first, the base first: what a restack clears.
    std::vector<engine::Ref<engine::GameObject>> StockPile() const;
    // Destroys one object of the stock pile at once, with the diagnostic lines both restacks write.
    void DestroyFromStock(engine::GameObject& object);

    int columnsDealt = 0;
};
