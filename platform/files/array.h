// Fixed-length arrays with shared storage: a copy or an assignment shares the elements, as the
// copies of a String share its characters. A default Array has length 0.
#pragma once
#include <memory>
#include <vector>

template <class T>
class Array {
public:
    Array() = default;
    explicit Array(int length) : items_(std::make_shared<std::vector<T>>(length > 0 ? length : 0)) {}

    int Length() const { return items_ ? static_cast<int>(items_->size()) : 0; }
    T& operator[](int i) { return (*items_)[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return (*items_)[static_cast<size_t>(i)]; }
    bool SharesWith(const Array& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<std::vector<T>> items_;
};
