// The columns of the research grid, the folders grid and a folder's items.
import { createElement as h } from 'react';

import type { Column } from '../../shared/grid';
import { formatDate, NONE } from '../../shared/format/format';
import type { FolderItem, FolderRecord, SearchResult } from '../../shared/authority/data';
import { citationText, ITEM_KIND_LABELS, SAMPLE_PILL, VISIBILITY_LABELS } from '../../shared/authority/text';

/** Every row's id; one function, as the grid compares it by identity. */
export const rowIdOf = (row: { id: string }) => row.id;

const italic = (text: string) => h('i', null, text);

export const researchColumns: ReadonlyArray<Column<SearchResult>> = [
  { key: 'case', label: 'Case', width: 'minmax(180px, 1fr)', cell: (row) => italic(row.title), sort: (row) => row.title.toLowerCase() },
  { key: 'court', label: 'Court', width: '128px', text: true, cell: (row) => row.court ?? NONE, sort: (row) => row.court },
  { key: 'decided', label: 'Decided', width: '106px', cell: (row) => formatDate(row.decidedAt), sort: (row) => row.decidedAt },
  { key: 'citation', label: 'Citation', width: '150px', cell: (row) => citationText(row.citation), sort: (row) => row.citation },
  { key: 'state', label: 'State', width: '48px', cell: (row) => row.state ?? NONE, sort: (row) => row.state },
  {
    key: 'relevance',
    label: 'Relevance',
    width: '92px',
    cell: (row) =>
      row.relevance === null || row.relevance === undefined
        ? NONE
        : h(
            'span',
            { className: 'au-relevance' },
            h('span', { className: 'au-bar', 'aria-hidden': true }, h('span', { style: { width: `${row.relevance}%` } })),
            String(row.relevance),
          ),
    sort: (row) => row.relevance ?? null,
  },
  { key: 'source', label: 'Source', width: '124px', cell: (row) => (row.sample ? SAMPLE_PILL : 'CourtListener'), sort: (row) => (row.sample ? 0 : 1) },
];

export const folderColumns: ReadonlyArray<Column<FolderRecord>> = [
  { key: 'folder', label: 'Folder', width: 'minmax(200px, 1fr)', cell: (row) => row.name, sort: (row) => row.name.toLowerCase() },
  { key: 'items', label: 'Items', width: '72px', align: 'end', cell: (row) => String(row.itemCount), sort: (row) => row.itemCount },
  { key: 'visible', label: 'Visible to', width: '140px', cell: (row) => VISIBILITY_LABELS[row.visibility], sort: (row) => row.visibility },
  { key: 'by', label: 'Made by', width: '140px', text: true, cell: (row) => row.createdBy ?? NONE, sort: (row) => row.createdBy },
  { key: 'updated', label: 'Updated', width: '110px', cell: (row) => formatDate(row.updatedAt), sort: (row) => row.updatedAt },
];

export function itemText(item: FolderItem): string {
  if (item.kind === 'NOTE') return item.note ?? '';
  if (item.kind === 'QUERY') return item.text ?? '';
  return item.kind === 'PASSAGE' && item.text ? `${item.title ?? ''} · ${item.text}` : (item.title ?? '');
}

export const itemColumns: ReadonlyArray<Column<FolderItem>> = [
  { key: 'kind', label: 'Kind', width: '104px', cell: (row) => ITEM_KIND_LABELS[row.kind] ?? row.kind, sort: (row) => row.kind },
  {
    key: 'item',
    label: 'Item',
    width: 'minmax(200px, 1fr)',
    cell: (row) =>
      row.authorityId && row.title
        ? h('span', null, italic(row.title), row.kind === 'PASSAGE' && row.text ? ` · ${row.text}` : '')
        : itemText(row),
    sort: (row) => itemText(row).toLowerCase(),
  },
  {
    key: 'citation',
    label: 'Citation',
    width: '160px',
    cell: (row) => (row.citation ? `${citationText(row.citation)}${row.page ? `, ${row.page}` : ''}` : NONE),
    sort: (row) => row.citation,
  },
  { key: 'source', label: 'Source', width: '132px', cell: (row) => (row.sample ? SAMPLE_PILL : ''), sort: (row) => (row.sample ? 0 : 1) },
  { key: 'by', label: 'Added by', width: '132px', text: true, cell: (row) => row.createdBy ?? NONE, sort: (row) => row.createdBy },
  { key: 'added', label: 'Added', width: '108px', cell: (row) => formatDate(row.createdAt), sort: (row) => row.createdAt },
];
