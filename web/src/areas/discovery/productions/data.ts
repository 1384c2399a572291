// Productions' reads and writes. Every key begins with "discovery", so one refresh reaches the
// discovery lists and these together; live answers are mapped into the view records here.
import { queryOptions } from '@tanstack/react-query';

import type { ProductionDetail, ProductionList, ProductionRow } from '../../../service/contract';
import { matterPath, pathSegment } from '../../../service/paths';
import { requestApi, sampleRead, sampleWrite, serviceWrite } from '../../../service/request';
import { reloadOnConflict } from '../../../shared/conflict';
import { discoveryKeys, isLive, refreshDiscovery } from '../dataKeys';
import type { ListOf, LogEntryView, ProductionDetailView, ProductionItemView, ProductionView } from './records';
import { defaultNumbering, type Numbering } from './rules';
import {
  sampleAddItems,
  sampleCreateProduction,
  sampleDeleteProduction,
  sampleEditItem,
  sampleEditLogEntry,
  sampleNumbering,
  sampleProduce,
  sampleProduction,
  sampleProductions,
  sampleRemoveItem,
  sampleStamp,
  type ItemEdit,
  type LogEdit,
  type ProductionBody,
} from './sample';

export { isLive, refreshDiscovery };

/** Whether a new production starts with a suggested volume name and recipient, as the sample offers. */
export const productionsSuggestNames = (): boolean => !isLive();

/** Whether withholding a document asks which privilege covers it: the sample keeps it, the service takes the reason alone. */
export const withholdingNamesPrivilege = (): boolean => !isLive();

/** Whether a produced set's privilege log entries can be edited here: the sample's can, the service keeps its own. */
export const logEntriesEditable = (): boolean => !isLive();

/** Whether the stamp form's preset waits for the productions list, from whose ranges the service's numbering follows. */
export const numberingWaitsForProductions = (): boolean => isLive();
export const productionKeys = discoveryKeys;

export function mapProduction(row: ProductionRow): ProductionView {
  return {
    id: row.id,
    name: row.name,
    volume: row.name,
    direction: 'PRODUCED',
    producedBy: null,
    recipient: row.recipient,
    ...(row.producedAt ? { producedAt: row.producedAt } : {}),
    batesBegin: row.batesBegin,
    batesEnd: row.batesEnd,
    documents: row.documents,
    pages: row.pages,
    withheld: row.withheld,
  };
}

export function mapProductionDetail(detail: ProductionDetail): ProductionDetailView {
  return {
    ...mapProduction(detail),
    notes: detail.notes,
    items: mapItems(detail.items),
    privilegeLog: mapLog(detail.privilegeLog),
  };
}

function mapItems(items: ProductionDetail['items']): ProductionItemView[] {
  return items.map(
    (item): ProductionItemView => ({
      id: item.id,
      batesBegin: item.batesBegin,
      batesEnd: item.batesEnd,
      code: item.code,
      privilege: item.privilege,
      pages: item.pages,
      description: item.description,
      custodian: item.custodian,
      date: item.dateCreated,
      type: item.type,
      evidenceId: item.evidenceId,
      withheld: item.withheld,
    }),
  );
}

function mapLog(log: ProductionDetail['privilegeLog']): LogEntryView[] {
  return log.map(
    (entry): LogEntryView => ({
      id: entry.id,
      bates: entry.bates ?? '',
      code: entry.code,
      date: entry.dateCreated ?? '',
      author: '',
      recipients: '',
      privilege: entry.privilege === 'ATTORNEY_WORK_PRODUCT' ? 'WORK_PRODUCT' : entry.privilege,
      description: entry.description ?? '',
      evidenceId: entry.evidenceId,
    }),
  );
}

const base = (matterId: string, suffix = '') => matterPath(matterId, `/productions${suffix}`);
const one = (matterId: string, id: string, suffix = '') => base(matterId, `/${pathSegment(id)}${suffix}`);

export function productionPath(matterId: string, id: string): string {
  return one(matterId, id);
}

export function productionDownloadPath(matterId: string, id: string): string {
  return one(matterId, id, '/download');
}

export function readProductions(matterId: string): Promise<ListOf<ProductionView>> {
  if (isLive()) {
    return requestApi<ProductionList>('GET', base(matterId)).then((list) => ({ items: list.items.map(mapProduction), total: list.total }));
  }
  return sampleRead(() => sampleProductions(matterId));
}

export function readProduction(matterId: string, id: string): Promise<ProductionDetailView> {
  if (isLive()) return requestApi<ProductionDetail>('GET', one(matterId, id)).then(mapProductionDetail);
  return sampleRead(() => sampleProduction(matterId, id));
}

export const productionQueries = {
  list: (matterId: string) =>
    queryOptions({ queryKey: productionKeys.key('productions', matterId), queryFn: () => readProductions(matterId) }),
  detail: (matterId: string, id: string) =>
    queryOptions({ queryKey: productionKeys.key('production', matterId, id), queryFn: () => readProduction(matterId, id) }),
};

/** The stamp form's preset: on the service from the productions' own ranges. */
export function numberingFor(matterId: string, productions: readonly ProductionView[]): Numbering {
  if (!isLive()) return sampleNumbering(matterId);
  return defaultNumbering(productions.flatMap((row) => [row.batesBegin, row.batesEnd]));
}

/** A 409 reads the case again before it says so after the service's words, as every discovery write does. */
function write<T>(matterId: string, send: () => Promise<T>): Promise<T> {
  return reloadOnConflict(send, () => refreshDiscovery(matterId));
}

export function createProduction(matterId: string, body: ProductionBody): Promise<string> {
  return write(matterId, () => serviceWrite<{ id: string }>('POST', base(matterId), body, () => sampleCreateProduction(matterId, body))).then((answer) => answer.id);
}

export function deleteProduction(matterId: string, id: string): Promise<unknown> {
  return write(matterId, () => serviceWrite('DELETE', one(matterId, id), null, () => sampleDeleteProduction(matterId, id)));
}

export function addItems(matterId: string, id: string, evidenceIds: string[]): Promise<ProductionItemView[]> {
  return write(matterId, async () => {
    if (!isLive()) return (await sampleWrite(() => sampleAddItems(matterId, id, evidenceIds))).items;
    const answer = await requestApi<{ items: ProductionDetail['items'] }>('POST', one(matterId, id, '/items'), { evidenceIds });
    return mapItems(answer.items ?? []);
  });
}

export function removeItem(matterId: string, id: string, itemId: string): Promise<unknown> {
  return write(matterId, () => serviceWrite('DELETE', one(matterId, id, `/items/${pathSegment(itemId)}`), null, () => sampleRemoveItem(matterId, id, itemId)));
}

export function editItem(matterId: string, id: string, itemId: string, edit: ItemEdit): Promise<unknown> {
  // The privilege is the page's own choice without the service; the service takes the reason only.
  const body = isLive() ? { withheld: edit.withheld, ...(edit.withheld ? { logReason: edit.logReason } : {}) } : edit;
  return write(matterId, () => serviceWrite('PATCH', one(matterId, id, `/items/${pathSegment(itemId)}`), body, () => sampleEditItem(matterId, id, itemId, edit)));
}

export function editLogEntry(matterId: string, id: string, entryId: string, changes: { [K in keyof LogEdit]?: LogEdit[K] | null }): Promise<unknown> {
  return write(matterId, () =>
    serviceWrite('PATCH', one(matterId, id, `/privilege-log/${pathSegment(entryId)}`), changes, () => sampleEditLogEntry(matterId, id, entryId, changes)),
  );
}

export function stampProduction(matterId: string, id: string, numbering: Numbering): Promise<unknown> {
  return write(matterId, () => serviceWrite('POST', one(matterId, id, '/stamp'), numbering, () => sampleStamp(matterId, id, numbering)));
}

export function produceProduction(matterId: string, id: string, producedAt: string): Promise<unknown> {
  return write(matterId, () => serviceWrite('POST', one(matterId, id, '/produce'), { producedAt }, () => sampleProduce(matterId, id, producedAt)));
}
