#include "solver/forward_pass.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavro::solver {

namespace {

// The larger of each pair of bytes, and the largest byte of all; plain loops where the
// processor has no SSE2 (which every x86-64 has).
template <typename Row>
void maxInto(Row& into, const Row& a, const Row& b) {
#if defined(__SSE2__)
    __m128i m = _mm_max_epu8(_mm_load_si128(reinterpret_cast<const __m128i*>(&a)),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(&b)));
    _mm_store_si128(reinterpret_cast<__m128i*>(&into), m);
#else
    for (size_t i = 0; i < into.stock.size(); ++i) into.stock[i] = std::max(a.stock[i], b.stock[i]);
#endif
}

template <typename Row>
uint8_t largest(const Row& row) {
#if defined(__SSE2__)
    __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(&row));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 8));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 4));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 2));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 1));
    return static_cast<uint8_t>(_mm_cvtsi128_si32(m));
#else
    return *std::max_element(row.stock.begin(), row.stock.end());
#endif
}

// Bit r set where entry r is not 0.
template <typename Row>
uint32_t nonZero(const Row& row) {
#if defined(__SSE2__)
    __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(&row));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(m, _mm_setzero_si128()))) & 0xFFFFu;
#else
    uint32_t bits = 0;
    for (size_t i = 0; i < row.stock.size(); ++i) bits |= uint32_t{row.stock[i] != 0} << i;
    return bits;
#endif
}

// For each waste rank r, the larger of the entries for r - 1 and r + 1 (Ace and King
// neighbours): the most stock with which a card of rank r can be played.
template <typename Row>
void neighboursInto(Row& into, const Row& row) {
#if defined(__SSE2__)
    // Entries 13 to 15 are 0, so what the shifts wrap in fills only the ranks at the ends.
    __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(&row));
    __m128i lower = _mm_max_epu8(_mm_slli_si128(m, 1), _mm_srli_si128(m, 12));  // entry r - 1
    __m128i higher = _mm_max_epu8(_mm_srli_si128(m, 1), _mm_slli_si128(m, 12)); // entry r + 1
    _mm_store_si128(reinterpret_cast<__m128i*>(&into), _mm_max_epu8(lower, higher));
#else
    into = Row{};
    for (int r = 0; r < 13; ++r) into.stock[r] = std::max(row.stock[(r + 12) % 13], row.stock[(r + 1) % 13]);
#endif
}

} // namespace

ForwardPass::ForwardPass() {
    const Shapes& shapes = Shapes::all();
    steps_.resize(static_cast<size_t>(shapes.count()));
    reachedByPlay_.resize(static_cast<size_t>(shapes.count()));
    for (int index = 0; index < shapes.count(); ++index) {
        const Shape& shape = shapes[index];
        Step& step = steps_[static_cast<size_t>(index)];
        step.exposedCount = shape.exposedCount;
        step.left = shape.left;
        for (int i = 0; i < shape.exposedCount; ++i) step.plays[i] = shape.exposed[i] | uint32_t{shape.after[i]} << 8;
    }
}

int ForwardPass::bestScore(const DeckOrder& deck, const Position& from) {
    // Per slot: its card's rank, and the two waste ranks that take it.
    std::array<uint8_t, kPyramidSize> rank{};
    std::array<uint32_t, kPyramidSize> takenFrom{};
    for (int slot = 0; slot < kPyramidSize; ++slot) {
        int r = rankOf(deck[kStockSize + slot]) - 1;
        rank[slot] = static_cast<uint8_t>(r);
        takenFrom[slot] = 1u << (r + kRanks - 1) % kRanks | 1u << (r + 1) % kRanks;
    }
    // drawn[s]: the ways in that drawing from a stock of s gives, per waste rank; each rank
    // keeps its highest stock card, which leaves the most stock behind it.
    std::array<StockByRank, kStockSize + 1> drawn{};
    for (int s = 1; s <= kStockSize; ++s) {
        drawn[s] = drawn[s - 1];
        drawn[s].stock[rankOf(deck[s - 1]) - 1] = static_cast<uint8_t>(s); // leaves s - 1, stored + 1
    }

    const int start = Shapes::all().indexOf(from.pyramid);
    std::memset(reachedByPlay_.data(), 0, (static_cast<size_t>(start) + 1) * sizeof(StockByRank));
    int startDraws = -1; // before the first draw there is no waste: only the draws go on
    if (from.waste < 0) startDraws = from.stock;
    else reachedByPlay_[start].stock[rankOf(deck[from.waste]) - 1] = static_cast<uint8_t>(from.stock + 1);

    int best = kPyramidSize + 1; // worse than any end
    StockByRank here;            // the most stock this shape is reached with, per waste rank
    StockByRank playable;        // the most stock with which a card of each rank plays here
    for (int index = start; index > 0; --index) {
        const StockByRank& byPlay = reachedByPlay_[index];
        int draws = index == start && startDraws >= 0 ? startDraws : largest(byPlay) - 1;
        if (draws < 0) continue; // no line comes here
        maxInto(here, byPlay, drawn[draws]);
        neighboursInto(playable, here);
        const Step& step = steps_[index];
        for (int i = 0; i < step.exposedCount; ++i) {
            uint32_t slot = step.plays[i] & 0xFF, after = step.plays[i] >> 8;
            // Without a branch: whether a card plays is as good as random, and a stock of
            // 0 (not reached) changes nothing.
            uint8_t& into = reachedByPlay_[after].stock[rank[slot]];
            into = std::max(into, playable.stock[rank[slot]]);
        }
        // A waste rank that plays nothing here: once its stock is drawn, the game ends with
        // this shape, or a play on the way leaves a smaller one, which ends better still.
        // Only a shape with fewer cards than the best end so far can better it.
        if (step.left < best) {
            uint32_t playing = 0; // the waste ranks that take some exposed card
            for (int i = 0; i < step.exposedCount; ++i) playing |= takenFrom[step.plays[i] & 0xFF];
            if (nonZero(here) & ~playing) best = step.left;
        }
    }
    int cleared = largest(reachedByPlay_[0]);
    if (cleared > 0) best = std::min(best, -(cleared - 1)); // the stock left counts
    return best;
}

} // namespace kavro::solver
