/*
 * Times our work against a peer's, or weighs what our work adds to memory. timeRatio plays one
 * uncounted round and then the counted ones, which summarize reduces to a median ratio and a line
 * of details. Every measurement runs its work through perform, so a work whose account is wrong
 * throws instead of giving a figure.
 */
#include "harness/measure.h"

#include "support/files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace corvane::bench {
namespace {

// Odd, so that the median is the value of one real round. Ours goes first in 21 of the 41.
constexpr int rounds = 41;

/// In milliseconds.
struct Cost {
    double elapsed;
    double processor;
};

struct Round {
    Cost ours;
    Cost peer;
};

double millisecondsOn(clockid_t clock) {
    constexpr double perSecond = 1e3;
    constexpr double perNanosecond = 1e-6;
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * perSecond + static_cast<double>(now.tv_nsec) * perNanosecond;
}

Cost now() {
    // The second clock counts only the calling thread, so work handed to other threads shows in
    // the elapsed time but not in the processor time.
    return {millisecondsOn(CLOCK_MONOTONIC), millisecondsOn(CLOCK_THREAD_CPUTIME_ID)};
}

Cost perform(const std::string& who, const Work& work, const std::string& expected) {
    const Cost start = now();
    const std::string account = work();
    // Read before the accounts are compared, so that the comparison is not timed.
    const Cost end = now();
    if (account != expected)
        throw std::runtime_error(who + " did \"" + account + "\" instead of \"" + expected + '"');
    return {end.elapsed - start.elapsed, end.processor - start.processor};
}

Round playRound(const std::string& expected, const Work& ours, const Work& peer, bool oursFirst) {
    Round round{};
    // Both take one turn: with oursFirst false the list is false, true, so the peer starts.
    for (const bool ourTurn : {oursFirst, !oursFirst}) {
        if (ourTurn)
            round.ours = perform("Corvane", ours, expected);
        else
            round.peer = perform("the peer", peer, expected);
    }
    return round;
}

/// The values at a quarter, a half and three quarters of the sorted rounds.
struct Quartiles {
    double low;
    double median;
    double high;
};

// Sorts a copy of one value per round, so the median ratio is that of ratios within a round, not
// the ratio of the two medians. There must be at least one round.
Quartiles quartiles(const std::vector<Round>& played, double (*valueOf)(const Round&)) {
    std::vector<double> values(played.size());
    std::ranges::transform(played, values.begin(), valueOf);
    std::ranges::sort(values);
    const std::size_t quarter = values.size() / 4;
    // With 41 rounds, quarter is 10 and these are elements 10, 20 and 30.
    return {values[quarter], values[values.size() / 2], values[values.size() - 1 - quarter]};
}

Figure summarize(const std::vector<Round>& played) {
    const Quartiles ratio = quartiles(played, [](const Round& r) { return r.ours.elapsed / r.peer.elapsed; });
    const Quartiles processor = quartiles(played, [](const Round& r) { return r.ours.processor / r.peer.processor; });
    const Quartiles ours = quartiles(played, [](const Round& r) { return r.ours.elapsed; });
    const Quartiles peer = quartiles(played, [](const Round& r) { return r.peer.elapsed; });

    std::ostringstream details;
    details << std::fixed << std::setprecision(2) << "quartiles " << ratio.low << '-' << ratio.high << ", processor "
            << processor.median << ", " << std::setprecision(1) << ours.median << " ms to " << peer.median;
    return {ratio.median, details.str()};
}

} // namespace

Figure timeRatio(const std::string& expected, const Work& ours, const Work& peer) {
    // Not counted: it makes the connections and fills the caches.
    playRound(expected, ours, peer, true);

    std::vector<Round> played;
    // Taking turns at the start keeps an advantage of going first or second from falling to one
    // side.
    for (int round = 0; round < rounds; ++round)
        played.push_back(playRound(expected, ours, peer, round % 2 == 0));
    return summarize(played);
}

Figure memoryGrowth(const std::string& expected, const Work& work) {
    // A peak never falls, so work that stays beneath an earlier peak counts as no growth.
    const std::int64_t before = test::peakMemory();
    perform("Corvane", work, expected);
    return {static_cast<double>(test::peakMemory() - before) / mebibyte, "MiB"};
}

Figure heapGrowth(const std::string& expected, const Work& work) {
    const std::int64_t before = test::heapInUse();
    // What the work frees before it returns is not in the second reading.
    perform("Corvane", work, expected);
    return {static_cast<double>(test::heapInUse() - before) / mebibyte, "MiB"};
}

std::string counted(std::int64_t count, const std::string& things) {
    return std::to_string(count) + ' ' + things;
}

void Checksum::add(std::string_view text) {
    constexpr std::uint64_t prime = 1099511628211U;
    for (const char c : text)
        value_ = (value_ ^ static_cast<unsigned char>(c)) * prime;
    // The length goes in after the bytes: "ab", "c" mixes a, b, 2, c, 1, but "a", "bc" mixes a, 1,
    // b, c, 2.
    value_ = (value_ ^ text.size()) * prime;
    ++count_;
}

void writeSparseFile(const std::string& path, std::int64_t size) {
    // Creates the file, or empties an old one, because resize_file needs one that exists.
    std::ofstream(path).close();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
}

} // namespace corvane::bench
