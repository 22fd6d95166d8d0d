#!/usr/bin/env python3
"""realcheck-validator-dir as a jury uses it: the directory it writes for a
standard check and for a jury's own, compiled by DOMjudge's plain command
and run as a judging system runs it; a directory switched to another
protocol; the directories it refuses.

  validator_dir_test.py COMMAND CXX
"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

COMMAND = sys.argv.pop(1) if len(sys.argv) > 2 else "realcheck-validator-dir"
CXX = sys.argv.pop(1) if len(sys.argv) > 1 else "g++"

# A jury's check over a header of its own beside it: accepts when the
# output's integer is the answer's plus the offset.
JURY_CHECK = """
    // Accepts the answer's integer plus kOffset.

    #include "offset.h"
    #include "realcheck/check_stream.h"
    #include "realcheck/startup.h"
    #include "realcheck/verdict.h"

    int main(int argc, char** argv) {
      using namespace realcheck;
      StartChecker(argc, argv);
      const std::int64_t answer = AnswerStream.ReadInteger();
      ReportVerdict(OutputStream.ReadInteger() == answer + kOffset ? VerdictOk : VerdictWrongAnswer, ShortText());
    }
    """
JURY_HEADER = """
    #pragma once
    #include <cstdint>
    inline constexpr std::int64_t kOffset = 1;
    """


def write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(textwrap.dedent(text).lstrip("\n"))


def run(arguments, **options):
    return subprocess.run(arguments, capture_output=True, text=True, **options)


class ValidatorDirectory(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        write(os.path.join(self.root, "answer.txt"), "41\n")
        write(os.path.join(self.root, "input.txt"), "\n")

    def tearDown(self):
        self.scratch.cleanup()

    def write_directory(self, check, protocol, directory):
        result = run([COMMAND, check, protocol, directory])
        self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def build_as_domjudge(self, directory):
        """DOMjudge's command for a directory without a build script: the
        first C++ source it finds, and nothing else."""
        sources = sorted(name for name in os.listdir(directory) if name.endswith(".cc"))
        self.assertEqual(len(sources), 1, os.listdir(directory))
        result = run([CXX, "-Wall", "-O2", "-std=gnu++20", sources[0], "-o", "run"], cwd=directory)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        return os.path.join(directory, "run")

    def validate(self, program, output):
        feedback = tempfile.mkdtemp(dir=self.root)
        result = subprocess.run([program, os.path.join(self.root, "input.txt"), os.path.join(self.root, "answer.txt"),
                                 feedback], input=output.encode(), capture_output=True)
        messages = os.path.join(feedback, "judgemessage.txt")
        message = open(messages, encoding="utf-8").read() if os.path.exists(messages) else None
        return result.returncode, message

    def test_a_standard_check_is_its_source_and_the_protocol_s_header(self):
        directory = os.path.join(self.root, "output_validators", "tokencheck")
        self.write_directory("tokencheck", "validator", directory)
        self.assertEqual(sorted(os.listdir(directory)), ["realcheck_validator.h", "token_check.cc"])
        program = self.build_as_domjudge(directory)
        self.assertEqual(self.validate(program, "41"), (42, None))
        self.assertEqual(self.validate(program, "42"),
                         (43, 'WA Неверный ответ: Слово 1: ожидалось "41", найдено "42"\n'))

    def test_a_jury_s_check_with_its_own_header_for_each_protocol_in_turn(self):
        write(os.path.join(self.root, "offset_check.cc"), JURY_CHECK)
        write(os.path.join(self.root, "offset.h"), JURY_HEADER)
        directory = os.path.join(self.root, "validator")
        self.write_directory(os.path.join(self.root, "offset_check.cc"), "validator", directory)
        self.assertEqual(sorted(os.listdir(directory)), ["offset_check.cc", "realcheck_validator.h"])
        program = self.build_as_domjudge(directory)
        self.assertEqual(self.validate(program, "42\n"), (42, None))
        self.assertEqual(self.validate(program, "41\n"), (43, "WA Неверный ответ\n"))

        # Again for CMS, from the directory's own converted source: the
        # other protocol's header goes, and the program is CMS's checker.
        os.remove(program)
        self.write_directory(os.path.join(directory, "offset_check.cc"), "cms", directory)
        self.assertEqual(sorted(os.listdir(directory)), ["offset_check.cc", "realcheck_cms.h"])
        program = self.build_as_domjudge(directory)
        output = os.path.join(self.root, "output.txt")
        write(output, "42\n")
        result = run([program, os.path.join(self.root, "input.txt"), os.path.join(self.root, "answer.txt"), output])
        self.assertEqual((result.returncode, result.stdout), (0, "1.0\n"), result.stderr)

    def test_a_converted_check_converted_again_is_unchanged(self):
        """A problem package keeps the converted .cc and has its header
        written again from it: that must leave the .cc as it is, for the same
        protocol and after a round through another."""
        write(os.path.join(self.root, "offset_check.cc"), JURY_CHECK)
        write(os.path.join(self.root, "offset.h"), JURY_HEADER)
        directory = os.path.join(self.root, "validator")
        self.write_directory(os.path.join(self.root, "offset_check.cc"), "validator", directory)
        source = os.path.join(directory, "offset_check.cc")
        first = open(source, encoding="utf-8").read()
        self.assertEqual(first.count('#include "realcheck_validator.h"'), 1, first)
        self.assertEqual(first.count("// Built on the framework in one header"), 1, first)
        self.assertNotIn("\n\n\n", first)
        self.assertTrue(first.startswith("// Accepts the answer's integer plus kOffset.\n\n// Built on"), first)
        for protocol in ("validator", "cms", "validator"):
            with self.subTest(protocol):
                self.write_directory(source, protocol, directory)
                again = open(source, encoding="utf-8").read()
                self.assertEqual(again, first.replace("realcheck_validator.h", "realcheck_%s.h" % protocol))
        program = self.build_as_domjudge(directory)
        self.assertEqual(self.validate(program, "42\n"), (42, None))

    def test_a_directory_a_host_would_build_otherwise_is_refused_and_left_alone(self):
        for name in ("helper.c", "other.cpp", "second.cc", "solution.py", "build", "run"):
            with self.subTest(name):
                directory = os.path.join(self.root, "refused-" + name)
                os.makedirs(directory)
                write(os.path.join(directory, name), "\n")
                result = run([COMMAND, "realcheck", "validator", directory])
                self.assertEqual(result.returncode, 1)
                self.assertIn(name, result.stderr)
                self.assertEqual(os.listdir(directory), [name])

    def test_an_unknown_check_or_protocol_names_what_there_is(self):
        cases = [
            (["nosuchcheck", "validator"], ["nosuchcheck", "defaultcheck", "realcheck", "realseqcheck", "tokencheck"]),
            (["realcheck", "nosuchprotocol"], ["nosuchprotocol", "cms", "judge", "validator"]),
        ]
        for arguments, said in cases:
            with self.subTest(arguments):
                directory = os.path.join(self.root, "unwritten")
                result = run([COMMAND] + arguments + [directory])
                self.assertEqual(result.returncode, 1)
                for name in said:
                    self.assertIn(name, result.stderr)
                self.assertFalse(os.path.exists(directory))


if __name__ == "__main__":
    unittest.main()
