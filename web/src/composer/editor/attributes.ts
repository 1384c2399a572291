// How the program's node and mark attributes are written to and read from HTML. The clipboard
// carries the editor's content as HTML, so a citation pasted into another document has to come
// back with every attribute it left with; each attribute lives in one "data-" attribute.
import type { Attribute } from '@tiptap/core';

// Each builder takes the attribute's key because TipTap hands renderHTML the whole record.

/** A text attribute; absent is `fallback`. */
export function textAttribute(key: string, htmlName: string, fallback: string | null = null): Attribute {
  return {
    default: fallback,
    parseHTML: (element) => element.getAttribute(htmlName) ?? fallback,
    renderHTML: (attributes) => {
      const value = attributes[key];
      return typeof value === 'string' ? { [htmlName]: value } : {};
    },
  };
}

/** A whole number, or null. */
export function numberAttribute(key: string, htmlName: string): Attribute {
  return {
    default: null,
    parseHTML: (element) => {
      const raw = element.getAttribute(htmlName);
      if (raw === null || raw.trim() === '') return null;
      const value = Number(raw);
      return Number.isFinite(value) ? value : null;
    },
    renderHTML: (attributes) => {
      const value = attributes[key];
      return typeof value === 'number' && Number.isFinite(value) ? { [htmlName]: String(value) } : {};
    },
  };
}

/** True or false, written as "true" or "false". */
export function booleanAttribute(key: string, htmlName: string, fallback: boolean): Attribute {
  return {
    default: fallback,
    parseHTML: (element) => {
      const raw = element.getAttribute(htmlName);
      return raw === null ? fallback : raw === 'true';
    },
    renderHTML: (attributes) => ({ [htmlName]: attributes[key] === true ? 'true' : 'false' }),
  };
}

/** A JSON value (an object of overrides, a snapshot); unreadable JSON is `fallback`. */
export function jsonAttribute(key: string, htmlName: string, fallback: () => unknown): Attribute {
  return {
    default: fallback(),
    parseHTML: (element) => {
      const raw = element.getAttribute(htmlName);
      if (raw === null) return fallback();
      try {
        return JSON.parse(raw) as unknown;
      } catch {
        return fallback();
      }
    },
    renderHTML: (attributes) => {
      const value: unknown = attributes[key];
      return value === null || value === undefined ? {} : { [htmlName]: JSON.stringify(value) };
    },
  };
}

/** One of a fixed set of texts; anything else is `fallback`. */
export function choiceAttribute(key: string, htmlName: string, choices: readonly string[], fallback: string | null): Attribute {
  return {
    default: fallback,
    parseHTML: (element) => {
      const raw = element.getAttribute(htmlName);
      return raw !== null && choices.includes(raw) ? raw : fallback;
    },
    renderHTML: (attributes) => {
      const value = attributes[key];
      return typeof value === 'string' ? { [htmlName]: value } : {};
    },
  };
}
