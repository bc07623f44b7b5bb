// Handles are small numbers, so that they fit a 32-bit window value on every build
// (the game stores an instance handle in a LONG). A stale or foreign handle finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kavro::platform {

template <class T>
class HandleTable {
public:
    // `base` keeps each kind of handle in its own range, so one kind is never taken for another.
    explicit HandleTable(uint32_t base) : base_(base) {}

    uint32_t add(std::unique_ptr<T> object) {
        size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            slots_[index] = std::move(object);
        } else {
            index = slots_.size();
            slots_.push_back(std::move(object));
        }
        return base_ + static_cast<uint32_t>(index) * 4;
    }

    T* get(uintptr_t handle) const {
        if (handle < base_ || (handle - base_) % 4 != 0) return nullptr;
        size_t index = (handle - base_) / 4;
        return index < slots_.size() ? slots_[index].get() : nullptr;
    }

    std::unique_ptr<T> remove(uintptr_t handle) {
        if (!get(handle)) return nullptr;
        size_t index = (handle - base_) / 4;
        free_.push_back(index);
        return std::move(slots_[index]);
    }

    template <class F>
    void forEach(F&& f) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) f(base_ + static_cast<uint32_t>(i) * 4, *slots_[i]);
    }

private:
    uint32_t base_;
    std::vector<std::unique_ptr<T>> slots_;
    std::vector<size_t> free_;
};

// Ranges of the handle kinds.
inline constexpr uint32_t kWindowHandleBase = 0x00010000;
inline constexpr uint32_t kMenuHandleBase = 0x00100000;
inline constexpr uint32_t kAccelHandleBase = 0x00180000;
inline constexpr uint32_t kGdiHandleBase = 0x00200000;
inline constexpr uint32_t kDcHandleBase = 0x00300000;
inline constexpr uint32_t kFileHandleBase = 0x00380000;
inline constexpr uint32_t kIconHandleBase = 0x003C0000;

template <class H>
inline H toHandle(uint32_t value) {
    return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}
template <class H>
inline uintptr_t fromHandle(H handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

} // namespace kavro::platform
