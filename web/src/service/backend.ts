// The two backends every view reads through. Both answer in the service's shapes; views never
// ask which one they got. The sample answers come from a source the page hands over as it
// loads (`setSampleSource`), so this layer carries no sample data of its own.
import { currentBackendKind, type BackendKind } from './backendChoice';
import type { EvidenceDetail, EvidenceRow, MatterDetail, MatterSummary, Me } from './contract';
import { pageEvidence, type Page } from './paging';
import { matterPath, pathSegment } from './paths';
import { requestApi, sampleRead } from './request';
import { sampleSource as sample } from './sampleSource';

export interface EvidenceOptions {
  q?: string;
}

export interface ServiceBackend {
  kind: BackendKind;
  me(): Promise<Me>;
  matters(): Promise<MatterSummary[]>;
  matter(matterId: string): Promise<MatterDetail>;
  evidence(matterId: string, options?: EvidenceOptions): Promise<Page<EvidenceRow>>;
  evidenceItem(matterId: string, evidenceId: string): Promise<EvidenceDetail>;
}

// Async throughout, so that an id refused while building the path rejects like any failure.
export const liveBackend: ServiceBackend = Object.freeze({
  kind: 'live',
  me: async () => requestApi<Me>('GET', '/api/v1/me'),
  matters: async () => (await requestApi<{ matters: MatterSummary[] }>('GET', '/api/v1/matters')).matters,
  matter: async (matterId: string) => requestApi<MatterDetail>('GET', matterPath(matterId)),
  evidence: async (matterId: string, options: EvidenceOptions = {}) => pageEvidence<EvidenceRow>(matterId, options.q),
  evidenceItem: async (matterId: string, evidenceId: string) =>
    requestApi<EvidenceDetail>('GET', matterPath(matterId, `/evidence/${pathSegment(evidenceId)}`)),
});

export const sampleBackend: ServiceBackend = Object.freeze({
  kind: 'sample',
  me: async () => sampleRead(() => sample().me()),
  matters: async () => sampleRead(() => sample().matters()),
  matter: async (matterId: string) => sampleRead(() => sample().matter(matterId)),
  evidence: async (matterId: string, options: EvidenceOptions = {}) =>
    sampleRead(() => sample().evidence(matterId, options.q)),
  evidenceItem: async (matterId: string, evidenceId: string) =>
    sampleRead(() => sample().evidenceItem(matterId, evidenceId)),
});

/** Decided afresh on every call: signing in or out switches every later read. */
export function currentBackend(): ServiceBackend {
  return currentBackendKind() === 'live' ? liveBackend : sampleBackend;
}
