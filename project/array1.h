#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace pm {

// A fixed table indexed from 1 to N, as the hydraulic model numbers its rows.
template <typename T, int N>
class Array1 {
public:
    static constexpr int size() { return N; }

    T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return v_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return v_[static_cast<std::size_t>(i - 1)];
    }
    void fill(const T& x) { v_.fill(x); }
    bool operator==(const Array1&) const = default;

private:
    std::array<T, N> v_{};
};

// A fixed two-way table indexed (1..R, 1..C).
template <typename T, int R, int C>
class Array2 {
public:
    static constexpr int rows() { return R; }
    static constexpr int cols() { return C; }

    T& operator()(int i, int j) {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return v_[static_cast<std::size_t>((i - 1) * C + (j - 1))];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return v_[static_cast<std::size_t>((i - 1) * C + (j - 1))];
    }
    void fill(const T& x) { v_.fill(x); }
    bool operator==(const Array2&) const = default;

private:
    std::array<T, static_cast<std::size_t>(R * C)> v_{};
};

}  // namespace pm
