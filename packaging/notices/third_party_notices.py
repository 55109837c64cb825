#!/usr/bin/env python3
"""Writes the third-party notices of one download from what its build put
into it: the input files and archive members that its link took (a GNU ld
link map, wasm-ld's --trace) and the files it carries whole (the installer's
stub and plugins). Each input is named by the component it belongs to, with
that component's version and licence and the full licence texts, read from
the component's own sources or its Debian copyright file. An input that is
neither the project's own nor any component's fails the run, so that no new
dependency arrives unnamed.

usage: third_party_notices.py OUTPUT [--title TEXT] [--ours DIR]...
           [--link-map MAP]... [--wasm-trace TRACE]... [--nsis-log LOG]... [--carried FILE]...
           [--source NAME=DIR]... [--statement TEXT]... [--verify NOTICES]
  --ours DIR         inputs under DIR are the project's own objects
  --nsis-log LOG     makensis's output at -V4: the stub and plugins it packed
  --source NAME=DIR  the unpacked Debian source of mpfr4 or gmp that was built
  --statement TEXT   a paragraph said before the components
  --verify NOTICES   checks that NOTICES names every library that the inputs
                     came from (OUTPUT is not written)
"""
import argparse
import fnmatch
import functools
import html
import os
import re
import subprocess
import sys

EMSCRIPTEN = "/usr/share/emscripten"
EMSCRIPTEN_COPYRIGHT = "/usr/share/doc/emscripten/copyright"
COMMON_LICENSES = "/usr/share/common-licenses"
NSIS = "/usr/share/nsis"
WASM_LIBRARIES = r"/cache/sysroot/lib/wasm32-emscripten/(?:lto-pic/)?"


def debian_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                          capture_output=True, text=True).stdout


@functools.lru_cache(maxsize=None)
def owning_package(path):
    """The Debian package that installed `path`."""
    out = subprocess.run(["dpkg", "-S", os.path.realpath(path)], check=True,
                         capture_output=True, text=True).stdout
    return out.split(":")[0].split(",")[0].strip()


def source_version(directory):
    return subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(directory, "debian/changelog"),
                           "-S", "Version"], check=True, capture_output=True, text=True).stdout.strip()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def dep5_paragraphs(path):
    """The paragraphs of a machine-readable Debian copyright file, as dicts
    of their fields (continuation lines kept, a lone "." as an empty line)."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", read(path)):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + ("" if line.strip() == "." else line.strip())
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            paragraphs.append(fields)
    return paragraphs


def dep5_notice(path, source_path):
    """The copyright and licence of `source_path` by a machine-readable Debian
    copyright file (the last Files paragraph that matches it, as the format
    has it), with the texts of the licences it names."""
    paragraphs = dep5_paragraphs(path)
    chosen = None
    for p in paragraphs:
        if "Files" in p and any(fnmatch.fnmatch(source_path, g) for g in p["Files"].split()):
            chosen = p
    assert chosen, "%s names no licence for %s" % (path, source_path)
    expression = chosen["License"].split("\n")[0]
    texts = []
    for term in re.split(r"\s+(?:or|and)\s+", expression):
        base = re.sub(r"\s+with\s+.*$", "", term)
        for name in dict.fromkeys([base, term]):
            # Its text, in a paragraph of its own or after a Files paragraph's name of it.
            for p in paragraphs:
                licence = p.get("License", "")
                if licence.split("\n")[0] == name and "\n" in licence:
                    texts.append((name, licence.split("\n", 1)[1]))
                    break
        # The full text where the file gives only a notice of it.
        common = os.path.join(COMMON_LICENSES, base.rstrip("+"))
        if os.path.isfile(common):
            texts.append((base.rstrip("+"), read(common)))
    return "Copyright: " + chosen.get("Copyright", "").strip(), expression, texts


def copyright_file_notice(package):
    """A package's whole Debian copyright file, and the common licences it
    points to."""
    path = "/usr/share/doc/%s/copyright" % package
    text = read(path)
    texts = [("Debian copyright file of " + package, text)]
    for name in sorted(set(re.findall(COMMON_LICENSES + r"/([A-Za-z0-9.+-]+[A-Za-z0-9])", text))):
        if os.path.isfile(os.path.join(COMMON_LICENSES, name)):
            texts.append((name, read(os.path.join(COMMON_LICENSES, name))))
    return texts


class Component:
    def __init__(self, key, name, pattern, describe):
        self.key, self.name, self.pattern, self.describe = key, name, re.compile(pattern), describe


def emscripten_part(source_path, extra=()):
    def describe(args, inputs):
        copyright_line, expression, texts = dep5_notice(EMSCRIPTEN_COPYRIGHT, source_path)
        version = "%s (Debian %s)" % (read(os.path.join(EMSCRIPTEN, "emscripten-version.txt"))
                                      .strip().strip('"'), debian_version("emscripten"))
        return version, expression, copyright_line, texts + [
            (os.path.relpath(p, EMSCRIPTEN), read(p)) for p in extra]
    return describe


def gnu_source(name, licence, notices, licences):
    """A component built from an unpacked Debian source: its notices from
    that source, its licences' texts as Debian holds them."""
    def describe(args, inputs):
        directory = os.path.normpath(args.sources[name])
        debian = source_version(directory)
        upstream = re.sub(r"^\d+:|-[^-]*$", "", debian)
        return ("%s (Debian source %s)" % (upstream, debian), licence, "",
                [(f, read(os.path.join(directory, f))) for f in notices] +
                [(n, read(os.path.join(COMMON_LICENSES, n))) for n in licences])
    return describe


def debian_package(licence):
    """A component that a Debian package installed: its version, and its
    whole copyright file with the common licences that it points to."""
    def describe(args, inputs):
        package = owning_package(inputs[0].split("(")[0])
        return ("%s (Debian package %s)" % (debian_version(package), package), licence, "",
                copyright_file_notice(package))
    return describe


GCC_RUNTIME = "GNU GPL 3.0 or later with the GCC Runtime Library Exception 3.1"
COMPONENTS = [
    Component("mini-gmp", "GMP's mini-gmp (in MPFR's library)", r"/libmpfr\.a\(mini-gmp\.o\)$",
              gnu_source("gmp", "GNU LGPL 3.0 or later, or GNU GPL 2.0 or later",
                         ["mini-gmp/README"], ["LGPL-3", "GPL-3", "GPL-2"])),
    Component("mpfr", "GNU MPFR", r"/libmpfr\.a\(",
              gnu_source("mpfr4", "GNU LGPL 3.0 or later", ["debian/copyright"], ["LGPL-3", "GPL-3"])),
    Component("libcxxabi", "LLVM libc++abi (Emscripten's build)", WASM_LIBRARIES + r"libc\+\+abi[^/]*\.a\(",
              emscripten_part("system/lib/libcxxabi/src/cxa_guard.cpp")),
    Component("libcxx", "LLVM libc++ (Emscripten's build)", WASM_LIBRARIES + r"libc\+\+[^/]*\.a\(",
              emscripten_part("system/lib/libcxx/src/string.cpp")),
    Component("libunwind", "LLVM libunwind (Emscripten's build, for WebAssembly's exceptions)",
              WASM_LIBRARIES + r"libunwind[^/]*\.a\(",
              emscripten_part("system/lib/libunwind/src/libunwind.cpp")),
    Component("compiler-rt", "LLVM compiler-rt (Emscripten's build)",
              WASM_LIBRARIES + r"libcompiler_rt[^/]*\.a\(",
              emscripten_part("system/lib/compiler-rt/lib/builtins/udivti3.c")),
    Component("dlmalloc", "dlmalloc (Emscripten's build)", WASM_LIBRARIES + r"libdlmalloc[^/]*\.a\(",
              emscripten_part("system/lib/dlmalloc.c")),
    Component("libc", "musl libc with Emscripten's C library", WASM_LIBRARIES + r"libc(-[a-z]+)*\.a\(",
              emscripten_part("system/lib/libc/musl/src/string/memcpy.c",
                              [os.path.join(EMSCRIPTEN, "system/lib/libc/musl/COPYRIGHT")])),
    Component("emscripten", "Emscripten's runtime (the module's JavaScript and its own libraries)",
              WASM_LIBRARIES + r"lib[a-z_]+\.a\(|^/usr/share/emscripten/src/",
              emscripten_part("src/library.js")),
    Component("libstdc++", "GCC's C++ library libstdc++ (MinGW-w64 build)", r"/libstdc\+\+\.a\(",
              debian_package(GCC_RUNTIME)),
    Component("libgcc", "GCC's runtime libgcc (MinGW-w64 build)",
              r"/x86_64-w64-mingw32/[^/]+/(libgcc(_eh)?\.a\(|crtbegin\.o$|crtend\.o$)",
              debian_package(GCC_RUNTIME)),
    Component("mingw-w64", "MinGW-w64's C runtime, winpthreads and import libraries",
              r"/x86_64-w64-mingw32/lib/",
              debian_package("Zope Public License 2.1 and public domain, some files under other "
                             "permissive terms, as its copyright file below says file by file")),
    Component("nsis", "NSIS's installer stub and plugins (the setup program and its uninstaller)",
              r"^/usr/share/nsis/",
              debian_package("zlib/libpng licence; its LZMA decoder under the Common Public "
                             "Licence with a special exception, as its copyright file below says")),
]

# Inputs that a Debian package installed: the component is that package.
DEBIAN_INPUT = re.compile(r"^/usr/")


def inputs_of_link_map(path):
    """The object files and archive members that a GNU ld link map shows as
    taken into the link."""
    found = []
    for line in read(path).splitlines():
        member = re.match(r"^(/\S+\.a)\(([^)]+)\)", line)
        if member:
            found.append("%s(%s)" % member.groups())
        load = re.match(r"^LOAD (\S+\.o(?:bj)?)$", line)
        if load:
            found.append(os.path.normpath(load.group(1)))
    return found


def inputs_of_nsis_log(path):
    """The installer's stub and the plugins that makensis packed, from its
    log at verbosity 4."""
    log = read(path)
    target = re.search(r"^Target: (\S+)$", log, re.M).group(1)
    compressor = re.findall(r"^SetCompressor: (/SOLID )?(\w+)$", log, re.M)[-1]
    stub = "%s%s-%s" % (compressor[1], "_solid" if compressor[0] else "", target)
    found = [os.path.join(NSIS, "Stubs", stub)]
    # The plugins whose commands the script calls, by the commands that the
    # target's plugins offer (" + System::Call"), as makensis lists them.
    offered = log.split('Plugins/%s/*.dll"' % target, 1)[1]
    called = set(re.findall(r"^Plugin command: (\S+)", log, re.M))
    plugins = {dll for dll, command in re.findall(r"^ \+ (\w+)::(\S+)$", offered, re.M)
               if command in called}
    for plugin in sorted(plugins):
        found.append(os.path.join(NSIS, "Plugins", target, plugin + ".dll"))
    return found


def inputs_of_wasm_trace(path):
    return [line.strip() for line in read(path).splitlines() if line.strip()]


def file_names(inputs):
    """The files that a component's inputs came from: ["crt2.o", "libc.a"]."""
    return sorted(set(os.path.basename(i.split("(")[0]) for i in inputs))


def files_of(inputs):
    return ", ".join(file_names(inputs))


def verify(notices, groups):
    """Fails unless the notices name every file that the inputs came from."""
    text = html.unescape(read(notices))  # a page holds them escaped
    missing = [f for inputs in groups for f in file_names(inputs) if f not in text]
    if missing:
        sys.exit("third_party_notices.py: %s does not name %s" % (notices, ", ".join(missing)))
    print("%s names every library of the link: %s" % (
        notices, ", ".join(files_of(i) for i in groups)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--title", default="Third-party notices")
    parser.add_argument("--ours", action="append", default=[])
    parser.add_argument("--link-map", action="append", default=[])
    parser.add_argument("--wasm-trace", action="append", default=[])
    parser.add_argument("--nsis-log", action="append", default=[])
    parser.add_argument("--carried", action="append", default=[])
    parser.add_argument("--source", action="append", default=[])
    parser.add_argument("--statement", action="append", default=[])
    parser.add_argument("--verify", metavar="NOTICES",
                        help="check that NOTICES names every library of the inputs; write nothing")
    args = parser.parse_args()
    args.sources = dict(s.split("=", 1) for s in args.source)
    ours = [os.path.realpath(d) + os.sep for d in args.ours]

    inputs = [i for m in args.link_map for i in inputs_of_link_map(m)]
    inputs += [i for t in args.wasm_trace for i in inputs_of_wasm_trace(t)]
    inputs += [i for n in args.nsis_log for i in inputs_of_nsis_log(n)]
    inputs += args.carried
    named, packages, unnamed = {}, {}, []
    for item in inputs:
        path = item.split("(")[0]
        if not path.startswith("/") or any(os.path.realpath(path).startswith(o) for o in ours):
            continue  # the project's own objects
        component = next((c for c in COMPONENTS if c.pattern.search(item)), None)
        if component:
            named.setdefault(component.key, []).append(item)
        elif DEBIAN_INPUT.match(path) and os.path.exists(path):
            packages.setdefault(owning_package(path), []).append(item)
        else:
            unnamed.append(item)
    if unnamed:
        sys.exit("third_party_notices.py: inputs of no known component: " + ", ".join(unnamed))

    if args.verify:
        verify(args.verify, list(named.values()) + list(packages.values()))
        return
    out = [args.title, "=" * len(args.title), ""]
    for statement in args.statement:
        out += [statement, ""]
    sections = []
    for component in COMPONENTS:
        if component.key in named:
            version, licence, copyright_line, texts = component.describe(args, named[component.key])
            sections.append(("%s (%s)" % (component.name, files_of(named[component.key])),
                             version, licence, copyright_line, texts))
    for package in sorted(packages):
        sections.append(("Debian package %s (%s)" % (package, files_of(packages[package])),
                         debian_version(package), "as its Debian copyright file says, below", "",
                         copyright_file_notice(package)))
    out.append("Components:")
    for name, version, licence, _, _ in sections:
        out.append("  - %s, version %s: %s" % (name, version, licence))
    out.append("")
    shown = {}  # each text in full once, where it first comes
    for name, version, licence, copyright_line, texts in sections:
        heading = "%s %s" % (name, version)
        out += ["", heading, "-" * len(heading), "Licence: " + licence]
        if copyright_line:
            out.append(copyright_line)
        for title, text in texts:
            text = text.strip("\n")
            if text in shown:
                out += ["", "[%s]: the text of [%s] above." % (title, shown[text])]
            else:
                shown[text] = title
                out += ["", "[%s]" % title, "", text]
        out.append("")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


main()
