// Bookmark names for the headings and citations the tables point at. Word takes only letters,
// digits and "_", beginning with a letter, at most 40 characters, and each name once; the ids
// they are made from come from stored documents and may hold anything.
const MAX = 40;

export class BookmarkNames {
  private readonly byKey = new Map<string, string>();
  private readonly taken = new Set<string>();

  /** The name for a key ("h" + block id, "a" + citation id): the same key, the same name. */
  name(key: string): string {
    const known = this.byKey.get(key);
    if (known !== undefined) return known;
    let base = key.replace(/[^A-Za-z0-9_]/g, '_');
    if (!/^[A-Za-z]/.test(base)) base = `b${base}`;
    base = base.slice(0, MAX);
    let name = base;
    for (let n = 2; this.taken.has(name.toLowerCase()); n += 1) {
      const suffix = `_${n}`;
      name = base.slice(0, MAX - suffix.length) + suffix;
    }
    this.taken.add(name.toLowerCase());
    this.byKey.set(key, name);
    return name;
  }

  private readonly placed = new Set<string>();

  /** The name to set around a key's text the first time; null once it stands in the file. */
  place(key: string): string | null {
    if (this.placed.has(key)) return null;
    this.placed.add(key);
    return this.name(key);
  }

  private lastId = 0;

  /** A fresh id for the next bookmark set in the file. */
  nextId(): number {
    this.lastId += 1;
    return this.lastId;
  }
}
