// Standard output that could not be written (a full disk, /dev/full) must not end as success:
// std::cout writes through a buffer of ours, which writes with write(2) and keeps the first
// failure. lumira-cli, lumira-render and the window's --help all print through it.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "atomic_file.h"

namespace lumira {

class CheckedStandardOutput : private std::streambuf {
public:
    // From here on std::cout writes through this buffer.
    CheckedStandardOutput();
    // std::cout gets its own buffer back (what is left is written first).
    ~CheckedStandardOutput() override;
    CheckedStandardOutput(const CheckedStandardOutput&) = delete;
    CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

    // Writes what is left. Nothing when every byte std::cout was given reached standard
    // output; else the first failure (after it, nothing more is written).
    std::optional<WriteFailure> finish();

private:
    int_type overflow(int_type c) override;
    int sync() override;
    bool write_buffer();

    std::array<char, 64 * 1024> buffer_{};
    std::streambuf* own_ = nullptr;  // std::cout's buffer before this one
    std::optional<WriteFailure> failure_;
};

// "Die Standardausgabe wurde nicht vollständig geschrieben: " and the reason.
std::string standard_output_not_written_message(const WriteFailure& failure);

// The exit code of a program that ends with `code`: when standard output was not written,
// `not_written` (unless `code` already reports a failure of its own) and the message on `err`.
int exit_code_after_output(int code, CheckedStandardOutput& output, std::ostream& err, int not_written);

}  // namespace lumira
