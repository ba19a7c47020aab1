// Work begun on threads of its own ahead of the moment the GUI thread needs its result.
#pragma once

#include <QString>

#include <future>
#include <map>
#include <optional>
#include <utility>

namespace zentrova {

// Results being worked out on threads of their own, by key, for the GUI thread (the only one
// that uses it) to take. Work never taken is waited for as the program ends.
template <typename Result>
class WorkAhead {
public:
    // Begins `work` for `key`, unless work for it has begun already.
    template <typename Work>
    void begin(const QString& key, Work work) {
        if (!running_.contains(key)) running_.emplace(key, std::async(std::launch::async, std::move(work)));
    }

    // The result of the work begun for `key`, waited for; nothing where none was begun.
    std::optional<Result> take(const QString& key) {
        const auto work = running_.find(key);
        if (work == running_.end()) return std::nullopt;
        std::optional<Result> result = work->second.get();
        running_.erase(work);
        return result;
    }

private:
    std::map<QString, std::future<Result>> running_;
};

}  // namespace zentrova
