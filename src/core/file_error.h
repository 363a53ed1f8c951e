#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace wt {

// What went wrong with a file the program reads or writes (a board file, a picture, a snapshot):
// the file's path as it was given, the reason (in the interface's language, for the user), and the
// whole message that names the file and says why, which what() returns. All three in UTF-8.
class FileError : public std::runtime_error {
public:
    FileError(std::string path, std::string reason, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)), reason_(std::move(reason)) {}

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

}  // namespace wt
