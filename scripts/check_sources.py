#!/usr/bin/env python3
"""Compiles C++ sources one at a time (-fsyntax-only), each with the flags of
its own target, so that a source that does not include what it uses fails
here even when a unity batch of the build hides it. Run through
scripts/check-sources.sh, after a build (the check reads the build's
compile_commands.json and the files that Qt's moc generated).

A unity build lists its batch files in compile_commands.json, not the
sources: every source of a target is compiled with the same flags, so a
source named by a batch takes the batch's command.

Passes are remembered in <build>/check-sources/cache.json, keyed by the
compiler and its flags and the source, with the contents of every file the
compilation read: a source is checked again only when one of them changed.
"""

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")
HEADER_SUFFIXES = (".h", ".hpp")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
OUTPUT_LINES = 40   # of a failure's compiler output
PROGRESS_EVERY = 100


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], check=True, capture_output=True, text=True).stdout


def relative(path):
    return os.path.relpath(os.path.realpath(path), ROOT)


def inside_root(path):
    rel = relative(path)
    return not rel.startswith("..")


def compile_args(entry):
    """The entry's compiler command without its object file and source."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    result = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or arg.startswith("-o"):
            continue
        result.append(arg)
    return result


def build_commands(build_dir, generated_dirs):
    """Every source of the tree with the commands (argument lists, each once)
    its targets compile it with; sources in the build folder are generated
    and left out."""
    path = os.path.join(build_dir, "compile_commands.json")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    commands = collections.defaultdict(list)
    for entry in entries:
        directory = entry.get("directory", build_dir)
        file = os.path.normpath(os.path.join(directory, entry["file"]))
        args = compile_args(entry)
        if "/Unity/unity_" in file.replace(os.sep, "/"):
            with open(file, encoding="utf-8") as f:
                sources = [os.path.normpath(os.path.join(os.path.dirname(file), name))
                           for name in INCLUDE_LINE.findall(f.read())]
        else:
            sources = [file]
        for source in sources:
            real = os.path.realpath(source)
            if not inside_root(real) or any(real.startswith(d + os.sep) for d in generated_dirs):
                continue
            rel = relative(real)
            if args not in commands[rel]:
                commands[rel].append(args)
    return commands


def tracked_files():
    try:
        return [name for name in git("ls-files", "-z").split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        # Not a git checkout: the files of the tree, without build folders.
        result = []
        for folder, subfolders, names in os.walk(ROOT):
            subfolders[:] = [d for d in subfolders if not d.startswith((".", "build"))]
            result.extend(os.path.relpath(os.path.join(folder, n), ROOT) for n in names)
        return result


def include_graph(files):
    """Project file -> the project files that include it (by "folder/Header.h"
    from the root, or by a name beside the including file)."""
    known = set(files)
    includers = collections.defaultdict(set)
    for name in files:
        if not name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
            continue
        try:
            with open(os.path.join(ROOT, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for included in INCLUDE_LINE.findall(text):
            for candidate in (os.path.normpath(included),
                              os.path.normpath(os.path.join(os.path.dirname(name), included))):
                if candidate in known:
                    includers[candidate].add(name)
                    break
    return includers


def changed_sources(limit):
    """The sources the last commit changed (a merge: against its first
    parent), with uncommitted changes, then the sources that include a
    changed header, nearest first; at most `limit`."""
    try:
        git("rev-parse", "--is-inside-work-tree")
    except (OSError, subprocess.CalledProcessError):
        print("check-sources: not a git checkout, so no change to check", file=sys.stderr)
        return []
    files = tracked_files()
    try:
        git("rev-parse", "--verify", "--quiet", "HEAD^1")
        changed = [n for n in git("diff", "--name-only", "-z", "HEAD^1", "--").split("\0") if n]
    except subprocess.CalledProcessError:
        print("check-sources: no parent commit here; every file counts as changed", file=sys.stderr)
        changed = files
    sources = sorted(n for n in changed if n.endswith(SOURCE_SUFFIXES))
    headers = sorted(n for n in changed if n.endswith(HEADER_SUFFIXES))
    selected = list(sources)
    seen = set(selected) | set(headers)
    if headers:
        includers = include_graph(set(files) | set(headers))
        level = headers
        while level:
            following = []
            for name in level:
                following.extend(includers.get(name, ()))
            following = sorted(set(following) - seen)
            seen.update(following)
            selected.extend(n for n in following if n.endswith(SOURCE_SUFFIXES))
            level = following
    selected = [n for n in selected if os.path.exists(os.path.join(ROOT, n))]
    if len(selected) > limit:
        print(f"check-sources: {len(selected)} sources concern the change; the first {limit} are checked "
              f"(QAB_CHECK_LIMIT)", file=sys.stderr)
        selected = selected[:limit]
    return selected


class Cache:
    """Key -> the (file, content hash) pairs the passing compilation read. On
    disk each pair is stored once, and entries name pairs by their index."""

    VERSION = 2

    def __init__(self, path):
        self.path = path
        self.entries = {}
        self.hashes = {}
        try:
            with open(path, encoding="utf-8") as f:
                stored = json.load(f)
            if stored.get("version") == self.VERSION:
                inputs = [tuple(pair) for pair in stored["inputs"]]
                self.entries = {key: [inputs[i] for i in indexes] for key, indexes in stored["entries"].items()}
        except (OSError, ValueError, KeyError, IndexError, TypeError, AttributeError):
            self.entries = {}

    def file_hash(self, path):
        if path not in self.hashes:
            try:
                with open(path, "rb") as f:
                    self.hashes[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.hashes[path] = ""
        return self.hashes[path]

    @staticmethod
    def key(args, source, compiler_id):
        return hashlib.sha256("\0".join([compiler_id, source, *args]).encode()).hexdigest()

    def passed(self, key):
        inputs = self.entries.get(key)
        return bool(inputs) and all(self.file_hash(p) == h for p, h in inputs)

    def remember(self, key, paths):
        self.entries[key] = [(p, self.file_hash(p)) for p in dict.fromkeys(paths)]

    def save(self):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        fd, temp = tempfile.mkstemp(dir=os.path.dirname(self.path), prefix=".cache-")
        try:
            index = {}
            entries = {key: [index.setdefault(pair, len(index)) for pair in pairs]
                       for key, pairs in self.entries.items()}
            with os.fdopen(fd, "w", encoding="utf-8") as f:
                json.dump({"version": self.VERSION, "inputs": [list(pair) for pair in index], "entries": entries}, f)
            os.replace(temp, self.path)
        except BaseException:
            os.unlink(temp)
            raise


def dependencies(depfile):
    """The files a make-style dependency file names (the first is the target)."""
    with open(depfile, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    text = text.split(":", 1)[1] if ":" in text else ""
    paths = re.findall(r"(?:\\ |[^\s])+", text)
    return [os.path.realpath(os.path.join(ROOT, p.replace("\\ ", " "))) for p in paths]


def check(args, source, temp_dir, index):
    depfile = os.path.join(temp_dir, f"{index}.d")
    command = [*args, "-fsyntax-only", "-MD", "-MF", depfile, os.path.join(ROOT, source)]
    result = subprocess.run(command, cwd=ROOT, capture_output=True, text=True)
    if result.returncode != 0:
        return False, result.stdout + result.stderr, []
    return True, "", dependencies(depfile)


def main():
    parser = argparse.ArgumentParser(prog="check-sources.sh",
                                     description="Compiles sources one at a time, without unity batches.")
    parser.add_argument("--all", action="store_true", help="every source of the tree")
    parser.add_argument("--changed", action="store_true",
                        help="the sources the last commit changed (a merge: against its first parent) and "
                             "uncommitted changes, then those that include a changed header; at most "
                             "QAB_CHECK_LIMIT (default 150)")
    parser.add_argument("files", nargs="*", help="these sources")
    parser.add_argument("--build-dir", default=os.environ.get("QAB_BUILD_DIR", os.path.join(ROOT, "build")))
    parser.add_argument("-j", "--jobs", type=int, default=int(os.environ.get("QAB_CHECK_JOBS", os.cpu_count() or 2)))
    options = parser.parse_args()
    if (options.all + options.changed + bool(options.files)) != 1:
        parser.error("give --all, --changed or the sources to check")

    build_dir = os.path.realpath(options.build_dir)
    if not os.path.isfile(os.path.join(build_dir, "compile_commands.json")):
        print(f"check-sources: {build_dir}/compile_commands.json is missing: configure and build first",
              file=sys.stderr)
        return 2
    commands = build_commands(build_dir, [build_dir])

    if options.all:
        sources = sorted(n for n in tracked_files() if n.endswith(SOURCE_SUFFIXES))
    elif options.changed:
        try:
            limit = int(os.environ.get("QAB_CHECK_LIMIT", "150"))
        except ValueError:
            print("check-sources: QAB_CHECK_LIMIT is not a number", file=sys.stderr)
            return 2
        sources = changed_sources(limit)
    else:
        sources = [relative(n) for n in options.files]

    jobs = []
    unbuilt = []
    for source in sources:
        if source in commands:
            jobs.extend((args, source) for args in commands[source])
        else:
            unbuilt.append(source)

    cache = Cache(os.path.join(build_dir, "check-sources", "cache.json"))
    compiler_ids = {}
    pending = []
    for args, source in jobs:
        compiler = args[0]
        if compiler not in compiler_ids:
            version = subprocess.run([compiler, "--version"], capture_output=True, text=True).stdout
            compiler_ids[compiler] = compiler + "\0" + version
        key = Cache.key(args, source, compiler_ids[compiler])
        if not cache.passed(key):
            pending.append((args, source, key))

    failed = []
    with tempfile.TemporaryDirectory(prefix="check-sources-") as temp_dir:
        pool = concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs))
        try:
            futures = {pool.submit(check, args, source, temp_dir, i): (source, key)
                       for i, (args, source, key) in enumerate(pending)}
            for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
                source, key = futures[future]
                ok, output, paths = future.result()
                if ok:
                    cache.remember(key, paths)
                else:
                    failed.append(source)
                    lines = output.splitlines()
                    print(f"check-sources: FAILED {source}", file=sys.stderr)
                    print("\n".join(lines[:OUTPUT_LINES]), file=sys.stderr)
                    if len(lines) > OUTPUT_LINES:
                        print(f"... ({len(lines) - OUTPUT_LINES} more lines)", file=sys.stderr)
                    if re.search(r"\.moc: No such file", output):
                        print("check-sources: Qt's moc makes that file: build the target first", file=sys.stderr)
                if done % PROGRESS_EVERY == 0:
                    print(f"check-sources: {done} of {len(pending)} compiled", file=sys.stderr, flush=True)
                    cache.save()
        finally:
            # Ctrl+C reaches the compilers too; the passes so far are kept.
            pool.shutdown(wait=True, cancel_futures=True)
            cache.save()

    if unbuilt:
        folders = sorted({os.path.dirname(n) or "." for n in unbuilt})
        print(f"check-sources: {len(unbuilt)} source(s) without a compile command in {build_dir} "
              f"(not configured there): {', '.join(folders)}", file=sys.stderr)
    print(f"check-sources: {len(jobs)} compilations, {len(jobs) - len(pending)} passed before and unchanged, "
          f"{len(pending) - len(failed)} passed now, {len(failed)} failed")
    for source in sorted(set(failed)):
        print(f"  failed: {source}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
