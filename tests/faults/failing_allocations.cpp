/*
 * Replaces the global operator new and OpenSSL's allocation functions with ones that can refuse at
 * a chosen point. A request is eligible only while a FailingAllocations exists on the calling
 * thread and that thread is running library code; others go to malloc or realloc. The instance is
 * reached through a thread-local pointer and decides by counting down spared_.
 */
#include "faults/failing_allocations.h"

#include "faults/subject.h"

#include <corvane/https.h>
#include <openssl/crypto.h>

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <stdexcept>
#include <unwind.h>

namespace corvane::test {
namespace {

thread_local FailingAllocations* current = nullptr;

bool isLibraryCode(std::uintptr_t address) {
    static const dl_find_object library = [] {
        dl_find_object found{};
        _dl_find_object(reinterpret_cast<void*>(&DevorevOZO_HTTPS_Create), &found);
        return found;
    }();
    return address >= reinterpret_cast<std::uintptr_t>(library.dlfo_map_start) &&
           address < reinterpret_cast<std::uintptr_t>(library.dlfo_map_end);
}

/// Tells apart the places where the library calls out, by its innermost functions on the stack.
std::size_t callSite() {
    struct Walk {
        std::size_t hash = 0;
        int framesLeft = 3;
    } walk;
    _Unwind_Backtrace(
        [](_Unwind_Context* frame, void* argument) {
            auto& [hash, framesLeft] = *static_cast<Walk*>(argument);
            const std::uintptr_t address = _Unwind_GetIP(frame);
            // Frames outside the library are skipped without using up framesLeft, so the hash
            // covers up to three innermost library addresses, however many other frames lie in
            // between.
            if (!isLibraryCode(address))
                return _URC_NO_REASON;
            hash = hash * 1'000'003 + address;
            return --framesLeft > 0 ? _URC_NO_REASON : _URC_END_OF_STACK;
        },
        &walk);
    return walk.hash;
}

void* allocate(std::size_t size) {
    return current && isInsideLibrary() && current->refusesNew() ? nullptr : std::malloc(size);
}

void* reallocateForOpenSsl(void* block, std::size_t size, const char* /*file*/, int /*line*/) {
    // A refusal leaves the block allocated, as a failed realloc does, so the caller still owns it.
    return current && isInsideLibrary() && size != 0 && current->refusesOpenSsl() ? nullptr : std::realloc(block, size);
}

/// OpenSSL takes other allocators only before its first allocation.
const bool openSslIsHooked = CRYPTO_set_mem_functions(
    [](std::size_t size, const char* file, int line) { return reallocateForOpenSsl(nullptr, size, file, line); },
    &reallocateForOpenSsl, [](void* block, const char*, int) { std::free(block); });

} // namespace

FailingAllocations::FailingAllocations(Shortage shortage, int spared) : shortage_(shortage), spared_(spared) {
    if (!openSslIsHooked)
        throw std::logic_error("OpenSSL has kept its own allocator");
    // Only one instance may live on a thread at a time, since the destructor restores no earlier
    // one.
    current = this;
}

FailingAllocations::~FailingAllocations() {
    current = nullptr;
}

bool FailingAllocations::refusesNew() {
    // callSites_.insert() in refusesOpenSsl() itself allocates through operator new while the
    // thread counts as inside the library; this lets that allocation through.
    if (shortage_ == Shortage::InOpenSsl)
        return false;
    // With spared_ at 2, two allocations pass and leave 0; the third finds 0, fails and leaves -1,
    // which hasStruck() reports from then on.
    return hasStruck() ? shortage_ == Shortage::Lasting : spared_-- == 0;
}

bool FailingAllocations::refusesOpenSsl() {
    // The order matters: spared_ drops only for a call site not met before, and after the strike
    // the stack is no longer walked.
    return shortage_ == Shortage::InOpenSsl && !hasStruck() && callSites_.insert(callSite()).second && spared_-- == 0;
}

} // namespace corvane::test

// The sanitizers replace each of these forms, so none can be left to forward to another.

void* operator new(std::size_t size) {
    if (void* block = corvane::test::allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return corvane::test::allocate(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
