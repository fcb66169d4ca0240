"""The build id of each program page (web/page/stamp_build.js): one id in the
page, in the addresses of its script, style and program, in its script and
in its program's WebAssembly, read here from each file as a browser would;
another for each program; the same for the same sources built afresh in
another folder, and another once one of the page's files changes.

usage: build_id_test.py WEB_BUILD_DIR [unittest arguments]"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
WEB_BUILD = None
PROGRAMS = ("viewpoint_drive", "viewpoint_drive_basic", "viewpoint_director")


def leb128(data, at):
    """An unsigned LEB128 number in data at offset at, and the offset after it."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def custom_sections(wasm):
    """Name -> contents of each custom section of a WebAssembly binary."""
    if wasm[:8] != b"\0asm\1\0\0\0":
        raise ValueError("not a WebAssembly binary")
    found, at = {}, 8
    while at < len(wasm):
        kind = wasm[at]
        size, at = leb128(wasm, at + 1)
        end = at + size
        if kind == 0:
            length, start = leb128(wasm, at)
            found[wasm[start:start + length].decode()] = wasm[start + length:end]
        at = end
    if at != len(wasm):
        raise ValueError("a section runs past the end")
    return found


def ids(site, name):
    """Every id the page NAME and its files carry, by where it is."""
    def read(file):
        with open(os.path.join(site, file), "rb") as f:
            return f.read()
    html = read(name + ".html").decode()
    found = {"page": re.findall(r'data-build="([^"]*)"', html)}
    for file in ("page.css", "page.js", name + ".js"):
        found[file + "?v="] = re.findall(r'"%s\?v=([^"]*)"' % re.escape(file), html)
    found["script"] = re.findall(r'[.\["]buildId"?\]?="([^"]*)"', read(name + ".js").decode())
    found["program"] = [custom_sections(read(name + ".wasm")).get("page_build", b"").decode()]
    return found


def the_id(site, name):
    """The one id of the page NAME, which each of its files carries once."""
    found = ids(site, name)
    (build,) = found["page"]
    if any(values != [build] for values in found.values()):
        raise AssertionError("%s's files carry different ids: %r" % (name, found))
    return build


class BuildId(unittest.TestCase):
    def test_each_page_and_its_files_carry_one_id_and_each_program_its_own(self):
        site = os.path.join(WEB_BUILD, "site")
        built = {}
        for name in PROGRAMS:
            with self.subTest(name):
                built[name] = the_id(site, name)
                self.assertRegex(built[name], r"^[0-9a-f]{16}$")
        self.assertEqual(len(set(built.values())), len(PROGRAMS), built)

    def test_the_same_sources_built_afresh_give_the_same_id_and_a_changed_file_another(self):
        name = "viewpoint_drive_basic"
        with tempfile.TemporaryDirectory(prefix="viewpoint_build_id_") as folder:
            env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
            build = lambda: subprocess.run(["cmake", "--build", folder, "--target", name + "_site", "-j8"],
                                           env=env, check=True, stdout=subprocess.DEVNULL)
            subprocess.run(["cmake", "-S", ROOT, "--preset", "web", "-B", folder], env=env, check=True,
                           stdout=subprocess.DEVNULL)
            build()
            site = os.path.join(folder, "site")
            first = the_id(site, name)
            self.assertEqual(first, the_id(os.path.join(WEB_BUILD, "site"), name))
            for file in (".html", ".js", ".wasm"):
                with open(os.path.join(site, name + file), "rb") as a, \
                        open(os.path.join(WEB_BUILD, "site", name + file), "rb") as b:
                    self.assertEqual(a.read(), b.read(), file)
            # The page's style changed, then its script: each time the page
            # is stamped again, with an id it never had.
            seen = [first]
            for file, addition in (("page.css", "main { margin: 0; }\n"), ("page.js", "var changed = 1;\n")):
                with open(os.path.join(site, file), "a") as f:
                    f.write(addition)
                build()
                self.assertNotIn(the_id(site, name), seen, file)
                seen.append(the_id(site, name))


if __name__ == "__main__":
    WEB_BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
