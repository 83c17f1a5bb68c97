// The checks every test kind makes on the records it is handed: no empty pointer goes into one of
// its lists.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tq {

// Throws std::invalid_argument "<what> is pointer is invalid" for an empty pointer.
template <class T>
void RequireRecord(const std::shared_ptr<T>& record, const char* what) {
    if (!record) throw std::invalid_argument(std::string(what) + " is pointer is invalid");
}

// Replaces `list` with `with` once every element of `with` passed the check; a failure leaves
// `list` as it was.
template <class T>
void ReplaceRecords(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& with,
                    const char* what) {
    for (const auto& record : with) RequireRecord(record, what);
    list = with;
}

// Appends `record` once it passed the check.
template <class T>
void AppendRecord(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record, const char* what) {
    RequireRecord(record, what);
    list.push_back(record);
}

}  // namespace tq
