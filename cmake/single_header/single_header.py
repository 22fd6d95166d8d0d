#!/usr/bin/env python3
"""The framework in one header per protocol, and checks that include it.

A judging host compiles a validator directory with its own plain command
(g++ -O2 SOURCE -o run, or every .cc of the directory), so a check there is
its one .cc and one header that holds the framework, the POSIX platform layer
and the protocol's start-up and delivery. The header is made by following the
includes of the sources the CMake build compiles for that protocol: every
project header is inlined once, where it is first included, and every source
after it, in the build's order.

  single_header.py header --protocol NAME --root DIR --output FILE [--version V]
                          [--choice CONDITION FILE FILE]... [--depfile FILE] SOURCE...
      writes the protocol's header from the library's sources.
  single_header.py check --header NAME --output FILE [--depfile FILE] SOURCE
      writes a check's .cc that includes the header NAME in place of the
      framework's headers, with the check's own headers inlined.

A --choice names two sources of which the build compiles one for the
processor it targets (the blank scan); the header holds both, chosen by the
preprocessor CONDITION, so that one header serves every processor.
"""

import argparse
import os
import re
import sys

# The first line of every generated header: a check's include of a file that
# starts with it is an include of the framework.
HEADER_MARK = "// realcheck in one header:"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PRAGMA_ONCE = re.compile(r"^\s*#\s*pragma\s+once\b")
CONDITIONAL_START = re.compile(r"^\s*#\s*if")
CONDITIONAL_END = re.compile(r"^\s*#\s*endif\b")
# A framework header as a check includes it.
FRAMEWORK_INCLUDE = re.compile(r"^realcheck/[^/]+\.h$")
# A generated header's name, in a check that already includes one.
GENERATED_HEADER_NAME = re.compile(r"^realcheck_[A-Za-z0-9_]+\.h$")
# The comment a converted check's include of the header follows; a check
# converted again (for another protocol, or to refresh it) keeps one.
CONVERTED_NOTE = ("// Built on the framework in one header (%s), generated from the",
                  "// realcheck source tree: the framework's headers are all in it.")
CONVERTED_NOTE_FIRST = re.compile(r"^// Built on the framework in one header \(realcheck_[A-Za-z0-9_]+\.h\), "
                                  r"generated from the$")
# Where lines_of dropped an include of the framework.
DROPPED_INCLUDE = object()


class GenerationError(Exception):
    pass


def read_text(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def write_file(path, text):
    """Writes the file, always: the build tells it is up to date by its time."""
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(text)


def write_depfile(path, target, dependencies):
    def escaped(name):
        return name.replace("\\", "\\\\").replace(" ", "\\ ").replace("#", "\\#").replace("$", "$$")

    lines = [escaped(target) + ":"] + ["  " + escaped(d) for d in sorted(dependencies)]
    write_file(path, " \\\n".join(lines) + "\n")


def include_lines(text):
    """The project's and the system's includes of a file, in order: (line
    index, kind, name), kind '"' or '<'."""
    result = []
    for index, line in enumerate(text.splitlines()):
        match = INCLUDE.match(line)
        if match:
            result.append((index, match.group(1), match.group(2)))
    return result


# --- Names in anonymous namespaces ---------------------------------------------
#
# Concatenated into one translation unit, the anonymous namespaces of two
# sources become one: two helpers of the same name are then a redefinition,
# or worse, two overloads of which a call may silently pick the other file's.
# Each source's names are found with a small tokenizer (comments and literals
# dropped) and compared across the sources.

TOKEN = re.compile(
    r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\(.*?\)(?P=delimiter)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*)
  | (?P<identifier>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<directive>^[ \t]*\#[^\n]*(?:\\\n[^\n]*)*)
  | (?P<punctuation>::|->|.)
    """,
    re.VERBOSE | re.DOTALL | re.MULTILINE,
)

KEYWORDS = {
    "alignas", "auto", "bool", "char", "char8_t", "char16_t", "char32_t", "const", "consteval", "constexpr",
    "constinit", "double", "explicit", "extern", "float", "friend", "inline", "int", "long", "mutable",
    "noexcept", "short", "signed", "static", "thread_local", "typename", "unsigned", "void", "volatile",
    "wchar_t", "operator", "decltype", "requires", "final", "override",
}


def tokens(text):
    """The tokens of a C++ text, without blanks, comments and directives."""
    result = []
    for match in TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("space", "comment", "directive"):
            continue
        if kind in ("raw", "string", "char"):
            result.append('""')
        else:
            result.append(match.group(kind))
    return result


def skip_balanced(items, start, opening, closing):
    """The index after the bracket that closes the one at `start`."""
    depth = 0
    for index in range(start, len(items)):
        if items[index] == opening:
            depth += 1
        elif items[index] == closing:
            depth -= 1
            if depth == 0:
                return index + 1
    return len(items)


def declared_name(statement):
    """The name a namespace-scope declaration declares, or None."""
    items = list(statement)
    # Leading template heads and attributes declare nothing themselves.
    while items:
        if items[0] == "template" and len(items) > 1 and items[1] == "<":
            depth = 0
            for index in range(1, len(items)):
                depth += {"<": 1, ">": -1}.get(items[index], 0)
                if depth == 0:
                    items = items[index + 1:]
                    break
            else:
                return None
        elif items[0] == "[" and len(items) > 1 and items[1] == "[":
            items = items[skip_balanced(items, 0, "[", "]"):]
        elif items[0] in ("__attribute__", "alignas") and len(items) > 1 and items[1] == "(":
            items = items[skip_balanced(items, 1, "(", ")"):]
        else:
            break
    if not items or items[0] in ("static_assert", "using") and "=" not in items:
        return None
    if items[0] == "using":
        return items[1] if len(items) > 1 else None
    if items[0] == "namespace":
        return items[1] if len(items) > 1 and items[1] != "{" else None
    if items[0] == "enum":
        items = items[1:]
        if items and items[0] in ("class", "struct"):
            items = items[1:]
        return items[0] if items and re.match(r"[A-Za-z_]", items[0]) else None
    if items[0] in ("struct", "class", "union"):
        for item in items[1:]:
            if re.match(r"[A-Za-z_]\w*$", item) and item not in KEYWORDS:
                return item
        return None
    name = None
    angle = 0
    for item in items:
        if item == "<":
            angle += 1
        elif item == ">":
            angle -= 1
        elif angle == 0 and item in ("(", "=", "[", "{", ";", ":"):
            break
        elif angle == 0 and re.match(r"[A-Za-z_]\w*$", item):
            if item == "operator":
                return None
            if item not in KEYWORDS:
                name = item
    return name


def namespace_scope_statements(items):
    """Splits the tokens of a namespace's body into its declarations, each as
    its tokens before any body or initialiser, and nested namespaces'
    bodies as ('namespace', name, tokens)."""
    statements = []
    current = []
    index = 0
    while index < len(items):
        item = items[index]
        if item == "namespace" and not current:
            name_end = index + 1
            while name_end < len(items) and items[name_end] not in ("{", ";", "="):
                name_end += 1
            if name_end < len(items) and items[name_end] == "{":
                end = skip_balanced(items, name_end, "{", "}")
                name = "".join(items[index + 1:name_end])
                statements.append(("namespace", name, items[name_end + 1:end - 1]))
                index = end
                continue
        if item == "(":
            end = skip_balanced(items, index, "(", ")")
            current.extend(items[index:end])
            index = end
            continue
        if item == "{":
            end = skip_balanced(items, index, "{", "}")
            head = current
            is_initialiser = "=" in head or (head and head[-1] not in (")", "const", "noexcept", "override")
                                              and head[0] not in ("struct", "class", "union", "enum")
                                              and "(" not in head)
            if is_initialiser:
                current.extend(items[index:end])
                index = end
                continue
            statements.append(("declaration", head))
            current = []
            index = end
            # A class's declaration ends with its own semicolon.
            if index < len(items) and items[index] == ";":
                index += 1
            continue
        if item == ";":
            if current:
                statements.append(("declaration", current))
            current = []
            index += 1
            continue
        current.append(item)
        index += 1
    if current:
        statements.append(("declaration", current))
    return statements


def anonymous_namespace_names(text):
    """The names declared directly in the anonymous namespaces of a source,
    at any depth of named namespaces."""
    names = set()

    def walk(items, in_anonymous):
        for statement in namespace_scope_statements(items):
            if statement[0] == "namespace":
                _, name, body = statement
                walk(body, in_anonymous or name == "")
            elif in_anonymous:
                name = declared_name(statement[1])
                if name:
                    names.add(name)

    walk(tokens(text), False)
    return names


def check_anonymous_names(sources_by_group):
    """Fails when two groups of sources (a source, or the alternatives of a
    choice) declare the same name in their anonymous namespaces."""
    owner = {}
    clashes = []
    for group in sources_by_group:
        group_names = set()
        for path in group:
            group_names |= anonymous_namespace_names(read_text(path))
        for name in sorted(group_names):
            if name in owner:
                clashes.append("%s: in %s and in %s" % (name, owner[name], " or ".join(group)))
            else:
                owner[name] = " or ".join(group)
    if clashes:
        raise GenerationError(
            "names declared in the anonymous namespaces of two sources, which the one header would "
            "merge into one namespace (give each its own name, or share one definition in a header):\n  "
            + "\n  ".join(clashes))


# --- The header ----------------------------------------------------------------


class Amalgamation:
    """The text of one header: project files inlined once each, system
    includes kept where they are first needed."""

    def __init__(self, root, include_dirs):
        self.root = os.path.abspath(root)
        self.include_dirs = [os.path.abspath(d) for d in include_dirs]
        self.lines = []
        self.inlined = set()
        self.system_includes = set()
        self.read = set()

    def relative(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def resolve(self, name, including):
        """A quoted include as the compiler finds it: beside the including
        file first, then in the include directories."""
        for directory in [os.path.dirname(including)] + self.include_dirs:
            candidate = os.path.normpath(os.path.join(directory, name))
            if os.path.isfile(candidate):
                return candidate
        raise GenerationError('%s includes "%s", which is no file of the tree' % (self.relative(including), name))

    def emit(self, line):
        self.lines.append(line)

    def inline(self, path, conditional=False):
        """The file's text with its project includes inlined (each file once)
        and its system includes kept (inside a conditional part, each where it
        stands; elsewhere once)."""
        path = os.path.abspath(path)
        self.inlined.add(path)
        self.read.add(path)
        depth = 0
        for line in read_text(path).splitlines():
            if PRAGMA_ONCE.match(line):
                continue
            if CONDITIONAL_START.match(line):
                depth += 1
            elif CONDITIONAL_END.match(line):
                depth -= 1
            match = INCLUDE.match(line)
            if not match:
                self.emit(line)
                continue
            if depth > 0:
                raise GenerationError("%s: an include under a preprocessor condition cannot be merged: %s"
                                      % (self.relative(path), line.strip()))
            kind, name = match.group(1), match.group(2)
            if kind == "<":
                if conditional or name not in self.system_includes:
                    if not conditional:
                        self.system_includes.add(name)
                    self.emit("#include <%s>" % name)
                continue
            included = self.resolve(name, path)
            if included not in self.inlined:
                self.emit("// ---- %s" % self.relative(included))
                self.inline(included, conditional)
                self.emit("// ---- end of %s" % self.relative(included))

    def inline_source(self, path):
        self.emit("")
        self.emit("// ==== %s" % self.relative(path))
        self.inline(path)

    def inline_choice(self, condition, first, second):
        """Both alternatives, chosen by the preprocessor; the project headers
        either includes come first, outside the condition, so that each is
        inlined once for both."""
        for alternative in (first, second):
            self.read.add(os.path.abspath(alternative))
            for _, kind, name in include_lines(read_text(alternative)):
                if kind == '"':
                    included = self.resolve(name, alternative)
                    if included not in self.inlined:
                        self.emit("// ---- %s" % self.relative(included))
                        self.inline(included)
                        self.emit("// ---- end of %s" % self.relative(included))
        self.emit("")
        self.emit("// ==== %s where %s, else %s" % (self.relative(first), condition, self.relative(second)))
        self.emit("#if %s" % condition)
        self.inline(first, conditional=True)
        self.emit("#else")
        self.inline(second, conditional=True)
        self.emit("#endif")

    def text(self):
        # At most one blank line in a row.
        result = []
        for line in self.lines:
            line = line.rstrip()
            if line == "" and (not result or result[-1] == ""):
                continue
            result.append(line)
        return "\n".join(result) + "\n"


def header_preamble(protocol, version, guard):
    return [
        "%s the %s protocol (realcheck %s)." % (HEADER_MARK, protocol, version),
        "//",
        "// The checking framework, its POSIX platform layer and the %s protocol's" % protocol,
        "// start-up and delivery, generated from the realcheck source tree: do not edit.",
        "// A validator directory is this header and the check's one .cc, which",
        "// includes it before anything else; a judging host builds it with its plain",
        "// command, such as",
        "//   g++ -O2 -std=gnu++20 check.cc -o run",
        "//",
        "// Include it in exactly one translation unit: it defines the framework's",
        "// functions and objects, which a second one would define again.",
        "// POSIX only (Linux, the BSDs, macOS): the platform layer is the POSIX one.",
        "",
        "#ifndef %s" % guard,
        "#define %s" % guard,
        "",
        "#if __cplusplus < 202002L",
        '#error "realcheck needs C++20 or later: compile with -std=gnu++20 (or c++20)"',
        "#endif",
        "#if defined(_WIN32)",
        '#error "this header holds the POSIX platform layer; on Windows build with CMake"',
        "#endif",
        "",
        "// File offsets are 64-bit everywhere, so files over 4 GiB open and read on",
        "// 32-bit systems too; this must come before the first system header.",
        "#ifndef _FILE_OFFSET_BITS",
        "#define _FILE_OFFSET_BITS 64",
        "#endif",
    ]


def generate_header(arguments):
    choices = {}
    for condition, first, second in arguments.choice or []:
        first, second = os.path.abspath(first), os.path.abspath(second)
        choices[first] = choices[second] = (condition, first, second)
    sources = [os.path.abspath(s) for s in arguments.sources]

    groups = []
    chosen = set()
    for source in sources:
        if source in choices:
            if choices[source] in chosen:
                continue
            chosen.add(choices[source])
            groups.append([choices[source][1], choices[source][2]])
        else:
            groups.append([source])
    check_anonymous_names(groups)

    root = arguments.root
    amalgamation = Amalgamation(root, [os.path.join(root, "framework", "include"), root])
    guard = "REALCHECK_%s_SINGLE_HEADER_H" % re.sub(r"\W", "_", arguments.protocol).upper()
    for line in header_preamble(arguments.protocol, arguments.version, guard):
        amalgamation.emit(line)
    done = set()
    for source in sources:
        if source in choices:
            condition, first, second = choices[source]
            if first not in done:
                done.add(first)
                amalgamation.inline_choice(condition, first, second)
        else:
            amalgamation.inline_source(source)
    amalgamation.emit("")
    amalgamation.emit("#endif  // %s" % guard)
    write_file(arguments.output, amalgamation.text())
    if arguments.depfile:
        write_depfile(arguments.depfile, arguments.output, amalgamation.read)


# --- A check ---------------------------------------------------------------------


def is_generated_header(path):
    try:
        with open(path, encoding="utf-8") as file:
            return file.readline().startswith(HEADER_MARK)
    except (OSError, UnicodeDecodeError):
        return False


def convert_check(source, header):
    """The check's source as one file: its own headers (those beside it)
    inlined, and the framework's includes replaced by one include of `header`
    before everything else, or kept as they are when `header` is None.
    Returns the text and the files read."""
    source = os.path.abspath(source)
    read = set()
    inlined = set()
    system_includes = set()

    def lines_of(path, text=None):
        read.add(path)
        inlined.add(path)
        result = []
        depth = 0
        for line in (read_text(path) if text is None else text).splitlines():
            if PRAGMA_ONCE.match(line):
                continue
            if CONDITIONAL_START.match(line):
                depth += 1
            elif CONDITIONAL_END.match(line):
                depth -= 1
            match = INCLUDE.match(line)
            if not match:
                result.append(line)
                continue
            if match.group(1) == "<" and not FRAMEWORK_INCLUDE.match(match.group(2)):
                # A system header once, unless a condition decides it.
                if depth > 0 or match.group(2) not in system_includes:
                    result.append(line)
                if depth == 0:
                    system_includes.add(match.group(2))
                continue
            name = match.group(2)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
            if os.path.isfile(beside) and not is_generated_header(beside):
                if beside not in inlined:
                    result.append("// ---- %s" % name)
                    result.extend(lines_of(beside))
                    result.append("// ---- end of %s" % name)
                continue
            if FRAMEWORK_INCLUDE.match(name) or GENERATED_HEADER_NAME.match(name) or os.path.isfile(beside):
                result.append(line if header is None else DROPPED_INCLUDE)
                continue
            raise GenerationError('%s includes "%s", which is neither a framework header (realcheck/...) '
                                  "nor a file beside it" % (os.path.basename(path), name))
        return result

    if header is None:
        return "\n".join(lines_of(source)) + "\n", read
    # The include goes after the source's leading comment, before any other
    # line, so that the header's settings come before every system header.
    source_lines = read_text(source).splitlines()
    start = 0
    while start < len(source_lines) and (source_lines[start].strip() == ""
                                         or source_lines[start].lstrip().startswith("//")):
        start += 1
    lead = without_converted_note(source_lines[:start])
    text = lead + ([""] if lead else []) + [CONVERTED_NOTE[0] % header, CONVERTED_NOTE[1], '#include "%s"' % header,
                                           ""] + without_dropped_includes(lines_of(source, "\n".join(source_lines[start:])))
    return "\n".join(text).rstrip("\n") + "\n", read


def without_converted_note(lead):
    """The leading comment of a check without the note of an earlier
    conversion and the blank lines at its end."""
    lead = list(lead)
    while lead and lead[-1].strip() == "":
        lead.pop()
    if len(lead) >= 2 and CONVERTED_NOTE_FIRST.match(lead[-2]) and lead[-1] == CONVERTED_NOTE[1]:
        del lead[-2:]
    while lead and lead[-1].strip() == "":
        lead.pop()
    return lead


def without_dropped_includes(lines):
    """The lines without the places of the framework's includes, and without
    the blank line after a group of them that a blank line, or nothing,
    comes before: converting a converted check again changes nothing."""
    result = []
    index = 0
    while index < len(lines):
        if lines[index] is not DROPPED_INCLUDE:
            result.append(lines[index])
            index += 1
            continue
        while index < len(lines) and lines[index] is DROPPED_INCLUDE:
            index += 1
        blank_before = not result or result[-1].strip() == ""
        if blank_before and index < len(lines) and lines[index] is not DROPPED_INCLUDE and lines[index].strip() == "":
            index += 1
    return result


def generate_check(arguments):
    text, read = convert_check(arguments.source, arguments.header)
    write_file(arguments.output, text)
    if arguments.depfile:
        write_depfile(arguments.depfile, arguments.output, read)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    header = commands.add_parser("header", help="a protocol's header")
    header.add_argument("--protocol", required=True)
    header.add_argument("--root", required=True)
    header.add_argument("--output", required=True)
    header.add_argument("--version", default="")
    header.add_argument("--choice", nargs=3, action="append", metavar=("CONDITION", "FILE", "ELSE_FILE"))
    header.add_argument("--depfile")
    header.add_argument("sources", nargs="+")
    check = commands.add_parser("check", help="a check's .cc over a protocol's header")
    check.add_argument("--header", required=True)
    check.add_argument("--output", required=True)
    check.add_argument("--depfile")
    check.add_argument("source")
    arguments = parser.parse_args(argv)
    try:
        if arguments.command == "header":
            generate_header(arguments)
        else:
            generate_check(arguments)
    except GenerationError as error:
        print("single_header.py: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
