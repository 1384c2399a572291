// A small composer service and case folder behind the fake native shell, for the storage tests:
// one case "m1" with one document "d1", answers in the service's own shapes, and a drive whose
// files the tests read and rewrite as another writer would.
import { createHash } from 'node:crypto';
import { vi } from 'vitest';

import { driveKey, StorageKey } from '../../service/localSettings';
import { fakeInternals } from '../../service/shell.fake';
import type { ComposerDoc } from '../content';
import { doc, para, text } from '../testing/nodes';
import { forgetDraft } from './drafts';

export const MATTER = 'm1';
export const DOC_ID = 'd1';
export const FOLDER = '/cases/m1';
const BASE = `/api/v1/matters/${MATTER}/composer`;

export const sha = (value: string) => createHash('sha256').update(value, 'utf8').digest('hex');

export const startDoc = (): ComposerDoc => doc(para('b1', text('First text.')));

interface Request {
  method: string;
  path: string;
  body: Record<string, unknown> | null;
}

type Answer = (request: Request) => unknown;

interface Held {
  request: Request;
  release: () => void;
  fail: (error: unknown) => void;
}

export class FakeComposer {
  revision = 1;
  content: unknown = startDoc();
  contentSha256: string | null = null;
  location: 'QUORVANE' | 'FIRM_DRIVE' = 'QUORVANE';
  status = 'DRAFT';
  path: string | null = null;
  restricted = false;
  lock = { mine: true, name: 'Dana Whitlock' };
  versions: Array<{ id: string; label: string | null; content: unknown }> = [];
  readonly requests: Request[] = [];
  /** The drive's files by relative path. */
  readonly files = new Map<string, string>();
  readonly driveWrites: Array<{ path: string; text: string }> = [];
  /** Answers a request before the service does; undefined lets the service answer. */
  override: Answer | null = null;
  /** PUTs wait here until released. */
  holdPuts = false;
  readonly held: Held[] = [];

  install(): this {
    fakeInternals
      .handle('api_request', (args) => this.answer(args as Request))
      .handle('drive_read', (args) => this.files.get((args as { relativePath: string }).relativePath) ?? null)
      .handle('drive_write', (args) => {
        const { relativePath, text: written } = args as { relativePath: string; text: string };
        this.files.set(relativePath, written);
        this.driveWrites.push({ path: relativePath, text: written });
        return null;
      })
      .handle('drive_fingerprint', (args) => {
        const found = this.files.get((args as { relativePath: string }).relativePath);
        if (found === undefined) throw { status: 404, code: 'missing', message: 'The file isn’t in the case folder any more.' };
        return sha(found);
      });
    return this;
  }

  of(method: string, suffix = ''): Request[] {
    return this.requests.filter((request) => request.method === method && request.path === `${BASE}/${DOC_ID}${suffix}`);
  }

  get puts(): Array<Record<string, unknown>> {
    return this.of('PUT').map((request) => request.body ?? {});
  }

  private meta() {
    return {
      id: DOC_ID,
      title: 'Motion',
      docType: 'motion',
      status: this.status,
      formatKey: 'federal',
      updatedAt: '2026-03-02T09:00:00.000Z',
      updatedBy: 'Dana Whitlock',
      lock: null,
      revision: this.revision,
      words: 2,
      location: this.location,
      path: this.path,
    };
  }

  private answer(request: Request): unknown {
    this.requests.push(request);
    if (this.override) {
      const answer = this.override(request);
      if (answer !== undefined) return answer;
    }
    const { method } = request;
    const suffix = request.path.slice(`${BASE}/${DOC_ID}`.length);
    if (method === 'GET' && suffix === '') {
      return {
        meta: this.meta(),
        content: this.location === 'FIRM_DRIVE' ? (this.content ?? null) : this.content,
        caseData: {},
        format: { key: 'federal' },
        trackChanges: false,
        exhibitStyle: 'number',
        exhibits: [],
        evidenceNow: {},
        restricted: this.restricted,
        filedAt: null,
        filedReference: null,
      };
    }
    if (method === 'PUT' && suffix === '') {
      if (this.holdPuts) {
        return new Promise((resolve, reject) => {
          this.held.push({ request, release: () => resolve(this.put(request)), fail: reject });
        });
      }
      return this.put(request);
    }
    if (method === 'POST' && suffix === '/lock') {
      return { lock: { userId: this.lock.mine ? 'u1' : 'u2', name: this.lock.name, until: '2099-01-01T00:00:00.000Z', mine: this.lock.mine } };
    }
    if (method === 'DELETE' && suffix === '/lock') return null;
    if (method === 'GET' && suffix === '/versions') {
      return {
        items: this.versions.map((version, at) => ({
          id: version.id, number: at + 1, reason: 'SAVE', label: version.label,
          createdAt: '2026-03-02T09:00:00.000Z', createdBy: null,
        })),
      };
    }
    if (method === 'POST' && suffix === '/versions') {
      const id = `v${this.versions.length + 1}`;
      const label = (request.body?.label as string | null) ?? null;
      this.versions.push({ id, label, content: this.content });
      return { id, number: this.versions.length, reason: 'NAMED', label, createdAt: '2026-03-02T09:00:00.000Z', createdBy: 'Dana Whitlock' };
    }
    const restore = /^\/versions\/([^/]+)\/restore$/.exec(suffix);
    if (method === 'POST' && restore) {
      const version = this.versions.find((candidate) => candidate.id === decodeURIComponent(restore[1]!));
      if (!version) throw { status: 404, code: 'not_found', message: 'That version no longer exists.' };
      this.revision += 1;
      if (request.body?.contentSha256) this.contentSha256 = request.body.contentSha256 as string;
      else this.content = version.content;
      return { versionId: String(this.revision), content: this.location === 'FIRM_DRIVE' ? null : version.content };
    }
    throw { status: 404, code: 'not_found', message: 'Not found.' };
  }

  private put(request: Request) {
    const body = request.body ?? {};
    if (String(body.baseVersionId) !== String(this.revision)) {
      throw { status: 409, code: 'stale', message: 'This document changed elsewhere.' };
    }
    this.revision += 1;
    if ('content' in body) this.content = body.content;
    else this.contentSha256 = body.contentSha256 as string;
    return { versionId: String(this.revision), savedAt: '2026-03-02T10:00:00.000Z', words: 3 };
  }
}

/**
 * A storage test's start: the timers and the date faked at a fixed morning, the live backend
 * with m1's case folder, no draft remembered, and a fresh service installed.
 */
export function startFakeComposer(): FakeComposer {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  vi.setSystemTime(new Date('2026-03-02T09:30:00.000Z'));
  fakeInternals.reset();
  window.localStorage.setItem(StorageKey.backend, 'live');
  window.localStorage.setItem(driveKey(MATTER), FOLDER);
  forgetDraft(MATTER, DOC_ID);
  return new FakeComposer().install();
}
