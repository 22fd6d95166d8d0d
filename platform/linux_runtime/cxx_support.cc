// The helpers that the C++ library's headers call where one of their own
// checks fails (an index out of range in string_view::substr, a length beyond
// the largest, ...). The checker never gets there; if it did, the C++
// library would throw and, with nothing to catch, abort. Here the process is
// ended by SIGABRT at once, as abort() ends it.

extern "C" [[noreturn]] void RealcheckAbort();

namespace std {

[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { RealcheckAbort(); }
[[noreturn]] void __throw_out_of_range(const char*) { RealcheckAbort(); }
[[noreturn]] void __throw_length_error(const char*) { RealcheckAbort(); }
[[noreturn]] void __throw_logic_error(const char*) { RealcheckAbort(); }
[[noreturn]] void __throw_invalid_argument(const char*) { RealcheckAbort(); }
[[noreturn]] void __throw_bad_alloc() { RealcheckAbort(); }

}  // namespace std
