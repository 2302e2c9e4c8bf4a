#pragma once

#include "engine/core/DataAsset.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

// Base of the list data assets (car lists, road maps, mission lists, stat icons, upgrade
// tables): an ordered list of entries edited as data.
template <class T> class BaseListScriptable : public engine::DataAsset {
public:
    using DataAsset::DataAsset;
    BaseListScriptable() = default;
    // A copied asset gets its own list.
    BaseListScriptable(const BaseListScriptable& other)
        : DataAsset(other), SaveJson(other.SaveJson), LoadJson(other.LoadJson),
          m_Details(other.m_Details ? std::make_shared<std::vector<T>>(*other.m_Details)
                                    : nullptr) {}
    BaseListScriptable& operator=(const BaseListScriptable&) = delete;

    // Out of range (or no list) raises std::out_of_range.
    [[nodiscard]] T& operator[](int index) {
        return Details().at(static_cast<std::size_t>(CheckedIndex(index)));
    }
    [[nodiscard]] const T& operator[](int index) const {
        return Details().at(static_cast<std::size_t>(CheckedIndex(index)));
    }
    [[nodiscard]] int Count() const { return m_Details ? static_cast<int>(m_Details->size()) : 0; }

    // Appends when the list exists, else does nothing.
    void Add(T item) {
        if (m_Details) {
            m_Details->push_back(std::move(item));
        }
    }
    void Clear() {
        if (m_Details) {
            m_Details->clear();
        }
    }

    // Hooks of the asset's life (created, enabled, disabled, destroyed) for subclasses.
    virtual void Awake() {}
    void OnEnable() override {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Editor switches; the list operations do not read them.
    bool SaveJson = false;
    bool LoadJson = false;
    // Null when the asset's list was never created.
    std::shared_ptr<std::vector<T>> m_Details = std::make_shared<std::vector<T>>();

private:
    static int CheckedIndex(int index) {
        if (index < 0) {
            throw std::out_of_range("Index was out of range");
        }
        return index;
    }
    std::vector<T>& Details() {
        if (!m_Details) {
            throw std::out_of_range("Index was out of range");
        }
        return *m_Details;
    }
    const std::vector<T>& Details() const {
        if (!m_Details) {
            throw std::out_of_range("Index was out of range");
        }
        return *m_Details;
    }
};
