// The two backends every view reads through. Both answer in the service's shapes; views never
// ask which one they got.
import { sampleData } from '../shared/sample/sampleData';
import { currentBackendKind, type BackendKind } from './backendChoice';
import { pageEvidence, type Page } from './paging';
import { matterPath, pathSegment } from './paths';
import { requestApi, sampleRead } from './request';

export interface EvidenceOptions {
  q?: string;
}

export interface ServiceBackend {
  kind: BackendKind;
  me(): Promise<unknown>;
  matters(): Promise<unknown[]>;
  matter(matterId: string): Promise<unknown>;
  evidence(matterId: string, options?: EvidenceOptions): Promise<Page<unknown>>;
  evidenceItem(matterId: string, evidenceId: string): Promise<unknown>;
}

// Async throughout, so that an id refused while building the path rejects like any failure.
export const liveBackend: ServiceBackend = Object.freeze({
  kind: 'live',
  me: async () => requestApi('GET', '/api/v1/me'),
  matters: async () => (await requestApi<{ matters: unknown[] }>('GET', '/api/v1/matters')).matters,
  matter: async (matterId: string) => requestApi('GET', matterPath(matterId)),
  evidence: async (matterId: string, options: EvidenceOptions = {}) => pageEvidence(matterId, options.q),
  evidenceItem: async (matterId: string, evidenceId: string) =>
    requestApi('GET', matterPath(matterId, `/evidence/${pathSegment(evidenceId)}`)),
});

export const sampleBackend: ServiceBackend = Object.freeze({
  kind: 'sample',
  me: async () => sampleRead(() => sampleData.me()),
  matters: async () => sampleRead(() => sampleData.matters()),
  matter: async (matterId: string) => sampleRead(() => sampleData.matter(matterId)),
  evidence: async (matterId: string, options: EvidenceOptions = {}) =>
    sampleRead(() => sampleData.evidence(matterId, options.q)),
  evidenceItem: async (matterId: string, evidenceId: string) =>
    sampleRead(() => sampleData.evidenceItem(matterId, evidenceId)),
});

/** Decided afresh on every call: signing in or out switches every later read. */
export function currentBackend(): ServiceBackend {
  return currentBackendKind() === 'live' ? liveBackend : sampleBackend;
}
