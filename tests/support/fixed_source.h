// A source of uniform values that gives back a fixed sequence, for repeatable rounds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/uniform_source.h"

namespace zentrova::testing {

class FixedSource : public UniformSource {
public:
    explicit FixedSource(std::vector<double> values) : values_(std::move(values)) {}
    void reseed() override { ++reseeds; }
    // Repeats the last value once the sequence is used up.
    double next() override { return values_[std::min(next_++, values_.size() - 1)]; }

    // The value that makes a round pick line `line` of a file of `count` lines.
    static double ForLine(int line, int count) { return (line - 0.5) / count; }

    int reseeds = 0;

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

}  // namespace zentrova::testing
