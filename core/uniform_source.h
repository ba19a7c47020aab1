// The round builder's randomness: uniform values in [0, 1).
#pragma once

#include <random>

namespace zentrova {

class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual void reseed() = 0;
    virtual double next() = 0;
};

// Production source: reseeded from the clock at every round.
class ClockSeededSource final : public UniformSource {
public:
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace zentrova
