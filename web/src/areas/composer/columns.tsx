// The document list's columns.
import { Lock } from 'lucide-react';

import { statusTone } from '../../composer/documents/statuses';
import { formatDate, formatNumber, NONE } from '../../shared/format/format';
import type { Column } from '../../shared/grid';
import { Pill } from '../../shared/Pill';
import type { DocumentRow } from './rows';

export const COMPOSER_MIN_WIDTH = 720;

export const DEFAULT_SORT = { key: 'updated', direction: 'desc' } as const;

export const documentColumns: ReadonlyArray<Column<DocumentRow>> = [
  { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.meta.title, sort: (row) => row.meta.title },
  { key: 'type', label: 'Type', width: '150px', text: true, cell: (row) => row.typeLabel, sort: (row) => row.typeLabel },
  {
    key: 'status',
    label: 'Status',
    width: '136px',
    cell: (row) => <Pill tone={statusTone(row.meta.status)}>{row.statusLabel}</Pill>,
    sort: (row) => row.statusLabel,
  },
  { key: 'format', label: 'Court format', width: '180px', text: true, cell: (row) => row.formatLabel, sort: (row) => row.formatLabel },
  { key: 'updated', label: 'Updated', width: '104px', cell: (row) => formatDate(row.meta.updatedAt), sort: (row) => row.meta.updatedAt },
  {
    key: 'locked',
    label: 'Locked by',
    width: '128px',
    text: true,
    cell: (row) =>
      row.lockedBy === null ? (
        NONE
      ) : (
        <span className="cm-locked">
          <Lock aria-hidden />
          {row.lockedBy}
        </span>
      ),
    sort: (row) => row.lockedBy,
  },
  { key: 'words', label: 'Words', width: '80px', align: 'end', cell: (row) => formatNumber(row.meta.words), sort: (row) => row.meta.words },
];
