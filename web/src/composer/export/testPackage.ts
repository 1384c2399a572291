// Opens a written Word file for the tests: its parts by name, and each XML part parsed.
import { strFromU8, unzipSync } from 'fflate';

export interface WordPackage {
  names: string[];
  text(name: string): string;
  xml(name: string): Document;
}

export function openPackage(bytes: Uint8Array): WordPackage {
  const files = unzipSync(bytes);
  return {
    names: Object.keys(files),
    text: (name) => {
      const file = files[name];
      if (!file) throw new Error(`no part ${name}`);
      return strFromU8(file);
    },
    xml(name) {
      const parsed = new DOMParser().parseFromString(this.text(name), 'application/xml');
      if (parsed.getElementsByTagName('parsererror').length > 0) throw new Error(`${name} is not well-formed XML`);
      return parsed;
    },
  };
}

export const W_NS = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';

export function all(node: Document | Element, name: string): Element[] {
  return Array.from(node.getElementsByTagNameNS(W_NS, name));
}

export function wAttr(element: Element | undefined, name: string): string | null {
  return element?.getAttributeNS(W_NS, name) ?? null;
}

/** A paragraph's text as Word shows it: text, deleted text and tabs. */
export function paragraphText(paragraph: Element): string {
  let text = '';
  const walk = (node: Element) => {
    for (const child of Array.from(node.children)) {
      if (child.localName === 't' || child.localName === 'delText' || child.localName === 'instrText') text += child.textContent ?? '';
      else if (child.localName === 'tab' && child.parentElement?.localName === 'r') text += '\t';
      else walk(child);
    }
  };
  walk(paragraph);
  return text;
}
