#include "standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "language/texts.h"

namespace lumira {

CheckedStandardOutput::CheckedStandardOutput()
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    own_ = std::cout.rdbuf(this);
}

CheckedStandardOutput::~CheckedStandardOutput()
{
    finish();
    std::cout.rdbuf(own_);
}

bool CheckedStandardOutput::write_buffer()
{
    const char* next = pbase();
    const char* const end = pptr();
    while (!failure_ && next < end) {
        const ssize_t n = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(end - next));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure_ = WriteFailure{WriteStep::write, errno};
        else next += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !failure_;
}

CheckedStandardOutput::int_type CheckedStandardOutput::overflow(int_type c)
{
    // After a failure the stream goes bad, so that a long output stops early.
    if (!write_buffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int CheckedStandardOutput::sync() { return write_buffer() ? 0 : -1; }

std::optional<WriteFailure> CheckedStandardOutput::finish()
{
    write_buffer();
    return failure_;
}

std::string standard_output_not_written_message(const WriteFailure& failure)
{
    return std::string(texts::standard_output_not_written) + failure.reason();
}

int exit_code_after_output(int code, CheckedStandardOutput& output, std::ostream& err, int not_written)
{
    const std::optional<WriteFailure> failure = output.finish();
    if (!failure) return code;
    err << standard_output_not_written_message(*failure) << '\n';
    return code == 0 ? not_written : code;
}

}  // namespace lumira
