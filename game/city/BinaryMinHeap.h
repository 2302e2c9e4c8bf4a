/*
 * AddItem puts a value in the first free slot and moves it up past larger parents, while
 * ExtractRootItem moves the last item to the root and lets TrickleDown sink it. The vector's size
 * is only the capacity: nextItemIndex tells how many leading slots hold items, and the other
 * methods take their bounds from it.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// A binary min-heap in an array: the root at 0, the parent of i at (i - 1) / 2. Items order by
// CompareTo(const T*) when they have it (an argument error for a missing item), else by <.
template <class T> class BinaryMinHeap {
public:
    static constexpr int StartArrayLength = 15;
    static constexpr int RootIndex = 0;

    BinaryMinHeap() : itemsArray(StartArrayLength) {}

    void AddItem(T value) {
        // Growth goes from 15 slots to 31, then 63. The added one matters after BuildHeap with no
        // data, since doubling zero would leave no room.
        if (nextItemIndex == static_cast<int>(itemsArray.size())) {
            itemsArray.resize(2 * itemsArray.size() + 1);
        }
        int index = nextItemIndex;
        itemsArray[static_cast<std::size_t>(index)] = std::move(value);
        ++nextItemIndex;
        while (index != RootIndex) {
            const int parent = (index - 1) / 2;
            if (Compare(At(index), At(parent)) >= 0) {
                break;
            }
            std::swap(At(index), At(parent));
            index = parent;
        }
    }

    // Throws std::logic_error "The heap is empty" when there is nothing to take.
    T ExtractRootItem() {
        ThrowWhenEmpty();
        T root = std::move(At(RootIndex));
        --nextItemIndex;
        // With one item taken, the last slot is the root itself, so the move is skipped and the
        // slot is just reset below.
        if (nextItemIndex > 0) {
            At(RootIndex) = std::move(At(nextItemIndex));
        }
        At(nextItemIndex) = T{};
        TrickleDown(RootIndex);
        return root;
    }

    [[nodiscard]] const T& GetRootItem() const {
        ThrowWhenEmpty();
        return itemsArray[RootIndex];
    }

    void BuildHeap(std::vector<T> data) {
        itemsArray = std::move(data);
        nextItemIndex = static_cast<int>(itemsArray.size());
        // Leaves are heaps already, so work starts at the last parent and runs back to the root.
        // Five items start at index 1; none gives -1 and skips the loop.
        for (int index = (nextItemIndex - 2) / 2; index >= 0; --index) {
            TrickleDown(index);
        }
    }

    // Resets the slots but keeps their number, so refilling needs no new storage.
    void Clear() {
        for (T& item : itemsArray) {
            item = T{};
        }
        nextItemIndex = 0;
    }

    [[nodiscard]] int Count() const { return nextItemIndex; }
    [[nodiscard]] bool IsEmpty() const { return nextItemIndex == 0; }
    // The slots held, used or not.
    [[nodiscard]] int ArrayLength() const { return static_cast<int>(itemsArray.size()); }

private:
    static int Compare(const T& a, const T& b) {
        if constexpr (requires { a.CompareTo(&b); }) {
            return a.CompareTo(&b);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }
    T& At(int index) { return itemsArray[static_cast<std::size_t>(index)]; }
    void ThrowWhenEmpty() const {
        if (nextItemIndex == 0) {
            throw std::logic_error("The heap is empty");
        }
    }
    void TrickleDown(int index) {
        while (2 * index + 1 < nextItemIndex) {
            const int left = 2 * index + 1;
            const int right = left + 1;
            // Equal children choose the right one.
            const int lower =
                right < nextItemIndex && Compare(At(left), At(right)) >= 0 ? right : left;
            if (Compare(At(index), At(lower)) <= 0) {
                return;
            }
            std::swap(At(index), At(lower));
            index = lower;
        }
    }

    std::vector<T> itemsArray;
    int nextItemIndex = 0;
};
