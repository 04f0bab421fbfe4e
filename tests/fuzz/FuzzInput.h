#pragma once
// Reads a fuzzer's input from the front: fixed-size values, then the rest as text.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    uint8_t byte() { return n_ ? (--n_, *p_++) : 0; }
    // A value made of the next sizeof(T) bytes (zeros past the end).
    template <class T>
    T take()
    {
        T v{};
        const size_t k = n_ < sizeof v ? n_ : sizeof v;
        std::memcpy(&v, p_, k);
        p_ += k;
        n_ -= k;
        return v;
    }
    // The text up to the next byte 0 (taken with it), or the rest.
    QString text()
    {
        const void* z = std::memchr(p_, 0, n_);
        const size_t k = z ? size_t(static_cast<const uint8_t*>(z) - p_) : n_;
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(p_), qsizetype(k));
        p_ += k;
        n_ -= k;
        if (n_) {
            ++p_;
            --n_;
        }
        return s;
    }
    bool empty() const { return n_ == 0; }

private:
    const uint8_t* p_;
    size_t n_;
};
