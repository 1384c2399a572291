"""Reads Word files the way an independent program would, and prints what it found as JSON.

For each file: every part of the package parsed as XML; through python-docx the body's
paragraphs with their styles, the styles, the sections and the core properties; through the
package's XML the footnotes and the tracked insertions and deletions with their authors and dates.
"""
import json
import sys
import zipfile
from xml.etree import ElementTree

import docx
from docx.oxml.ns import qn

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def parts_unreadable(path):
    bad = []
    with zipfile.ZipFile(path) as package:
        for name in package.namelist():
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    ElementTree.fromstring(package.read(name))
                except ElementTree.ParseError as error:
                    bad.append(f"{name}: {error}")
    return bad


def text_of(element):
    pieces = []
    for node in element.iter():
        if node.tag in (qn("w:t"), qn("w:delText")) and node.text:
            pieces.append(node.text)
        elif node.tag == qn("w:tab"):
            pieces.append("\t")
    return "".join(pieces)


def twips(length):
    return None if length is None else int(round(length.twips))


def section_of(section):
    sect = section._sectPr
    pg_num = sect.find(qn("w:pgNumType"))
    ln_num = sect.find(qn("w:lnNumType"))
    return {
        "width": twips(section.page_width),
        "height": twips(section.page_height),
        "top": twips(section.top_margin),
        "bottom": twips(section.bottom_margin),
        "left": twips(section.left_margin),
        "right": twips(section.right_margin),
        "pageNumberFormat": None if pg_num is None else pg_num.get(qn("w:fmt")),
        "pageNumberStart": None if pg_num is None else pg_num.get(qn("w:start")),
        "lineNumbers": None if ln_num is None else {k.replace(W, ""): v for k, v in ln_num.attrib.items()},
        "footerText": [p.text for p in section.footer.paragraphs],
    }


def changes(body, tag):
    return [
        {"author": node.get(qn("w:author")), "date": node.get(qn("w:date")), "text": text_of(node)}
        for node in body.iter(qn(tag))
        if node.getparent().tag != qn("w:rPr")
    ]


def footnotes(document):
    for part in document.part.package.iter_parts():
        if str(part.partname) == "/word/footnotes.xml":
            root = ElementTree.fromstring(part.blob)
            return [
                text_of_etree(note)
                for note in root.iter(W + "footnote")
                if note.get(W + "type") is None
            ]
    return []


def text_of_etree(element):
    return "".join(node.text or "" for node in element.iter(W + "t"))


def read(path):
    document = docx.Document(path)
    body = document.element.body
    core = document.core_properties
    return {
        "unreadableParts": parts_unreadable(path),
        "paragraphs": [{"text": p.text, "style": p.style.name if p.style is not None else None} for p in document.paragraphs],
        "styles": sorted(style.name for style in document.styles),
        "sections": [section_of(section) for section in document.sections],
        "footnotes": footnotes(document),
        "insertions": changes(body, "w:ins"),
        "deletions": changes(body, "w:del"),
        "paragraphMarks": [
            {"kind": node.tag.replace(W, ""), "author": node.get(qn("w:author"))}
            for node in body.iter(qn("w:ins"), qn("w:del"))
            if node.getparent().tag == qn("w:rPr")
        ],
        "core": {"title": core.title, "creator": core.author},
    }


if __name__ == "__main__":
    print(json.dumps({path: read(path) for path in sys.argv[1:]}))
