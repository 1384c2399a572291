// How the originals of a case are packed into numbered ZIP parts, as the service packs them.
import type { ExportManifest } from '../../service/contract';

/** 250 MiB: a part is closed before a document would take it past this. */
export const PART_LIMIT_BYTES = 262_144_000;

export interface ExportDocument {
  code: string;
  byteSize: number;
  onFirmDrive: boolean;
}

const byCode = new Intl.Collator('en', { numeric: true });

/** Parts in code order; a document larger than the limit forms a part of its own. */
export function packManifest(documents: readonly ExportDocument[]): ExportManifest {
  const included = documents.filter((document) => !document.onFirmDrive).sort((a, b) => byCode.compare(a.code, b.code));
  const parts: ExportManifest['parts'] = [];
  for (const document of included) {
    const current = parts[parts.length - 1];
    if (current && current.documents > 0 && current.bytes + document.byteSize <= PART_LIMIT_BYTES) {
      current.last = document.code;
      current.documents += 1;
      current.bytes += document.byteSize;
    } else {
      parts.push({ part: parts.length + 1, first: document.code, last: document.code, documents: 1, bytes: document.byteSize });
    }
  }
  return {
    documents: included.length,
    bytes: included.reduce((sum, document) => sum + document.byteSize, 0),
    parts,
    firmDrive: { count: documents.length - included.length },
  };
}
