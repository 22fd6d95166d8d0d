#!/usr/bin/env python3
"""The single-header generator (cmake/single_header/single_header.py) on
small trees of its own: the names it finds in anonymous namespaces, the
clashes it refuses, how it inlines a tree's files into one header, and how it
turns a check into one that includes that header.

  single_header_test.py DIRECTORY_OF_THE_GENERATOR
"""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "cmake", "single_header"))

import single_header  # noqa: E402


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(textwrap.dedent(text).lstrip("\n"))


class AnonymousNamespaceNames(unittest.TestCase):
    # (what, source, the names found)
    CASES = [
        ("functions, constants, arrays and variables",
         """
         namespace realcheck {
         namespace {
         constexpr int kSize = 4;
         const char* names[kSize] = {"a", "b"};
         int count = 0;
         bool IsDigit(char c) { return c >= '0' && c <= '9'; }
         [[noreturn]] void Fail(const char* message);
         std::size_t Skip(std::string_view text, std::size_t& at) {
           while (at < text.size()) { ++at; }
           return at;
         }
         }  // namespace
         int Public() { return count; }
         }  // namespace realcheck
         """,
         {"kSize", "names", "count", "IsDigit", "Fail", "Skip"}),
        ("types, aliases and templates; using-declarations declare nothing new",
         """
         namespace {
         using std::uint64_t;
         using namespace std;
         using Word = unsigned;
         struct Wide { uint64_t high = 0; uint64_t low = 0; };
         class Scanner {
          public:
           explicit Scanner(int x) : x_(x) {}
          private:
           int x_;
         };
         enum class Kind { kZero, kFinite };
         enum Color : int { kRed };
         template <typename T, int N = 3>
         T Twice(T value) { return value + value; }
         static_assert(sizeof(Wide) == 16, "two words");
         }  // namespace
         """,
         {"Word", "Wide", "Scanner", "Kind", "Color", "Twice"}),
        ("braces in initialisers, lambdas, strings, characters and comments",
         """
         namespace {
         // namespace { int InComment; }
         constexpr Extended kNaN = MakeExtended(true, 0x7FFF, {1, 2});
         Wide start{0, 1};
         const auto rank = [](int kind) { return kind == 0 ? 0 : 1; };
         const char* text = "namespace { int InString; }";
         const char* raw = R"x(} int InRaw; {)x";
         const char brace = '}';
         int AfterAll() { return 1'000; }
         /* } int InBlockComment; { */
         }  // namespace
         """,
         {"kNaN", "start", "rank", "text", "raw", "brace", "AfterAll"}),
        ("named namespaces: only what lies in an anonymous one, a namespace's own name not (it may be reopened)",
         """
         namespace realcheck {
         int Outside();
         namespace texts { inline constexpr int kAlsoOutside = 1; }
         namespace {
         namespace detail { int Nested(); }
         int Inside();
         }  // namespace
         }  // namespace realcheck
         namespace {
         int AtFileScope = 0;
         }
         """,
         {"Nested", "Inside", "AtFileScope"}),
    ]

    def test_cases(self):
        for what, source, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(single_header.anonymous_namespace_names(textwrap.dedent(source)), expected)


class Clashes(unittest.TestCase):
    def test_a_name_in_two_sources_is_refused_with_both_named(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {
                "a.cc": "namespace realcheck { namespace { bool IsDigit(char c) { return c > 0; } } }\n",
                "b.cc": "namespace realcheck { namespace { bool IsDigit(int c) { return c > 0; } } }\n",
                "c.cc": "namespace realcheck { namespace { int Other; } }\n",
            })
            paths = [[os.path.join(root, name)] for name in ("a.cc", "b.cc", "c.cc")]
            with self.assertRaises(single_header.GenerationError) as raised:
                single_header.check_anonymous_names(paths)
            message = str(raised.exception)
            self.assertIn("IsDigit", message)
            self.assertIn("a.cc", message)
            self.assertIn("b.cc", message)
            self.assertNotIn("Other", message)

    def test_the_alternatives_of_a_choice_may_share_names(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {
                "wide.cc": "namespace { int Scan(); }\n",
                "portable.cc": "namespace { int Scan(); }\n",
            })
            single_header.check_anonymous_names([[os.path.join(root, "wide.cc"), os.path.join(root, "portable.cc")]])


class Header(unittest.TestCase):
    TREE = {
        "framework/include/realcheck/public.h": """
            #pragma once
            #include <cstdint>
            #include "realcheck/base.h"
            int Public();
            """,
        "framework/include/realcheck/base.h": """
            #pragma once
            #include <cstdint>
            int Base();
            """,
        "framework/one.cc": """
            #include "realcheck/public.h"
            #include <cstring>
            int Public() { return Base(); }
            """,
        "framework/two.cc": """
            #include "realcheck/base.h"
            #include "realcheck/public.h"
            #include <cstring>
            int Base() { return 1; }
            """,
        "platform/scan.h": "#pragma once\nint Scan();\n",
        "platform/scan_wide.cc": '#include "platform/scan.h"\n#include <immintrin.h>\nint Scan() { return 2; }\n',
        "platform/scan_portable.cc": '#include "platform/scan.h"\nint Scan() { return 1; }\n',
    }

    def generate(self, root, sources, choice=None):
        output = os.path.join(root, "out", "realcheck_test.h")
        depfile = os.path.join(root, "out", "realcheck_test.h.d")
        arguments = ["header", "--protocol", "test", "--root", root, "--version", "9.9", "--output", output,
                     "--depfile", depfile]
        if choice:
            arguments += ["--choice"] + [choice[0]] + [os.path.join(root, c) for c in choice[1:]]
        status = single_header.main(arguments + [os.path.join(root, s) for s in sources])
        self.assertEqual(status, 0)
        with open(output, encoding="utf-8") as file:
            header = file.read()
        with open(depfile, encoding="utf-8") as file:
            return header, file.read()

    def test_every_file_once_and_where_it_is_first_included(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.TREE)
            header, depfile = self.generate(root, ["framework/one.cc", "framework/two.cc"])
            self.assertTrue(header.startswith(single_header.HEADER_MARK))
            self.assertEqual(header.count("int Base();"), 1)
            self.assertEqual(header.count("int Public();"), 1)
            self.assertEqual(header.count("#include <cstdint>"), 1)
            self.assertEqual(header.count("#include <cstring>"), 1)
            self.assertNotIn("#pragma once", header)
            self.assertNotIn('#include "', header)
            # base.h is included by public.h, so it comes before its declaration's user.
            self.assertLess(header.index("int Base();"), header.index("int Public();"))
            self.assertLess(header.index("int Public();"), header.index("int Public() {"))
            self.assertLess(header.index("int Public() {"), header.index("int Base() {"))
            self.assertIn("#define _FILE_OFFSET_BITS 64", header)
            self.assertLess(header.index("_FILE_OFFSET_BITS"), header.index("#include <cstdint>"))
            for name in ("framework/one.cc", "framework/two.cc", "framework/include/realcheck/base.h",
                         "framework/include/realcheck/public.h"):
                self.assertIn(os.path.join(root, name), depfile)

    def test_a_choice_holds_both_alternatives_and_their_headers_outside_the_condition(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.TREE)
            header, _ = self.generate(root, ["framework/one.cc", "platform/scan_wide.cc"],
                                      ("defined(WIDE)", "platform/scan_wide.cc", "platform/scan_portable.cc"))
            condition = header.index("#if defined(WIDE)")
            otherwise = header.index("#else", condition)
            end = header.index("#endif", otherwise)
            self.assertEqual(header.count("int Scan();"), 1)
            self.assertLess(header.index("int Scan();"), condition)
            self.assertTrue(condition < header.index("int Scan() { return 2; }") < otherwise)
            self.assertTrue(otherwise < header.index("int Scan() { return 1; }") < end)
            # The wide scan's own system header stays under its condition.
            self.assertTrue(condition < header.index("#include <immintrin.h>") < otherwise)

    def test_faults_of_the_tree_are_refused(self):
        cases = [
            ("an include that is no file of the tree", {"framework/bad.cc": '#include "missing.h"\n'}, "missing.h"),
            ("an include under a condition",
             {"framework/bad.cc": '#if X\n#include "realcheck/base.h"\n#endif\n'}, "condition"),
            ("a name in two sources' anonymous namespaces",
             {"framework/bad.cc": "namespace { int Public() { return 0; } int Base; }\n"}, "Base"),
        ]
        for what, files, said in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, dict(self.TREE, **files))
                write_tree(root, {"framework/two_anonymous.cc": "namespace { int Base; }\n"})
                sources = ["framework/bad.cc", "framework/two_anonymous.cc"]
                arguments = ["header", "--protocol", "test", "--root", root,
                             "--output", os.path.join(root, "out.h")] + [os.path.join(root, s) for s in sources]
                errors = io.StringIO()
                with contextlib.redirect_stderr(errors):
                    self.assertEqual(single_header.main(arguments), 1)
                self.assertIn(said, errors.getvalue())
                self.assertFalse(os.path.exists(os.path.join(root, "out.h")))


class Check(unittest.TestCase):
    TREE = {
        "check/my_check.cc": """
            // My check: the first line of its comment.
            // The second line.

            #include "my_tolerance.h"
            #include "my_limits.h"
            #include "realcheck/check_stream.h"
            #include <realcheck/verdict.h>
            #include <cstdint>

            int main() { return kTolerance; }
            """,
        "check/my_limits.h": """
            #pragma once
            #include "my_tolerance.h"
            inline constexpr int kLimit = kTolerance + 1;
            """,
        "check/my_tolerance.h": """
            #pragma once
            #include <cstdint>
            #include "realcheck/extended.h"
            inline constexpr int kTolerance = 1;
            """,
    }

    def test_the_framework_s_includes_become_one_include_of_the_header_before_every_other(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.TREE)
            text, read = single_header.convert_check(os.path.join(root, "check/my_check.cc"), "realcheck_test.h")
            lines = text.splitlines()
            self.assertEqual(lines[0], "// My check: the first line of its comment.")
            self.assertEqual(lines[1], "// The second line.")
            includes = [line for line in lines if line.startswith("#include")]
            self.assertEqual(includes, ['#include "realcheck_test.h"', "#include <cstdint>"])
            # Each of the check's own headers once, though both the check and
            # my_limits.h include my_tolerance.h.
            self.assertEqual(text.count("inline constexpr int kTolerance = 1;"), 1)
            self.assertEqual(text.count("inline constexpr int kLimit"), 1)
            self.assertLess(text.index('#include "realcheck_test.h"'), text.index("kTolerance = 1"))
            self.assertLess(text.index("kTolerance = 1"), text.index("kLimit"))
            self.assertNotIn("#pragma once", text)
            self.assertEqual(read, {os.path.join(root, name)
                                    for name in ("check/my_check.cc", "check/my_tolerance.h", "check/my_limits.h")})

    def test_a_converted_check_converts_again_to_another_protocol(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.TREE)
            first, _ = single_header.convert_check(os.path.join(root, "check/my_check.cc"), "realcheck_one.h")
            write_tree(root, {"again/my_check.cc": first,
                              "again/realcheck_one.h": single_header.HEADER_MARK + " the one protocol.\nint X;\n"})
            second, _ = single_header.convert_check(os.path.join(root, "again/my_check.cc"), "realcheck_two.h")
            self.assertIn('#include "realcheck_two.h"', second)
            self.assertNotIn("realcheck_one.h\"", second)
            self.assertNotIn("int X;", second)
            self.assertEqual(second.count("#include"), 2)

    def test_without_a_header_the_framework_s_includes_stay(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.TREE)
            text, _ = single_header.convert_check(os.path.join(root, "check/my_check.cc"), None)
            self.assertIn('#include "realcheck/check_stream.h"', text)
            self.assertIn("#include <realcheck/verdict.h>", text)
            self.assertIn('#include "realcheck/extended.h"', text)
            self.assertEqual(text.count("kTolerance = 1"), 1)

    def test_an_include_of_neither_the_framework_nor_a_file_beside_it_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"check/bad.cc": '#include "helpers/missing.h"\nint main() {}\n'})
            with self.assertRaises(single_header.GenerationError) as raised:
                single_header.convert_check(os.path.join(root, "check/bad.cc"), "realcheck_test.h")
            self.assertIn("helpers/missing.h", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
