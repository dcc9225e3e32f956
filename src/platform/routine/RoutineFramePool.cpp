/*
 * Recycles coroutine frames through per-thread free lists, one for each 64-byte size class.
 * Allocate pops a block or takes a full class-sized one from the heap, and Free pushes it back.
 * Both work out the class from the size, so Free must be given the size that was allocated.
 */
#include "platform/routine/RoutineFramePool.h"

#include <array>
#include <new>
#include <utility>

namespace ms {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer by macro and Clang through __has_feature; the test is nested because
// other preprocessors cannot parse it.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct FreeFrame {
    // The link is written into the freed frame itself, so the lists need no memory of their own.
    FreeFrame* next;
};

struct Lists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t spare = 0;
    ~Lists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};

Lists& ThreadLists() {
    thread_local Lists lists;
    return lists;
}

// The class of a size, or kClasses when it is too large to pool.
std::size_t ClassOf(std::size_t size) {
    // Sizes 1 to 64 give class 0, 200 gives 3, 2048 gives 31 and 2049 gives 32, which is not
    // pooled. Zero is caught first because size - 1 would wrap around.
    return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    Lists& lists = ThreadLists();
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        --lists.spare;
        return f;
    }
    // The whole class size is taken, so a 200-byte request gets 256 bytes and the block can later
    // serve any size of its class.
    return ::operator new((c + 1) * kStep);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Lists& lists = ThreadLists();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.spare;
}

std::size_t RoutineFramePool::SpareFrames() {
    return ThreadLists().spare;
}

}  // namespace ms
