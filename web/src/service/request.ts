// Reads and writes of the Desktop API. Each call names the service path and the sample function
// that answers it without a service; `currentBackend` decides which one runs, call by call.
import { currentBackendKind, noteLiveUse } from './backendChoice';
import { notFoundError } from './errors';
import { shell } from './shell';

/** Sample answers arrive after a pause so that loading states are seen as on the service. */
export const SAMPLE_DELAY_MS = 120;

export type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export function requestApi<T = unknown>(method: Method, path: string, body?: unknown): Promise<T> {
  noteLiveUse();
  return shell.invoke('api_request', { method, path, body: body ?? null }) as Promise<T>;
}

function later<T>(value: T): Promise<T> {
  return new Promise((resolve) => setTimeout(() => resolve(value), SAMPLE_DELAY_MS));
}

/**
 * GET `path` from the service, or the sample's value. The sample answer is copied at once so that
 * the view can never change the sample data through it; a missing item (null) is refused at once.
 */
export function serviceRead<T>(path: string, sample: () => T | null): Promise<T> {
  return currentBackendKind() === 'live' ? requestApi<T>('GET', path) : sampleRead(sample);
}

/** The sample half of `serviceRead`. */
export function sampleRead<T>(sample: () => T | null): Promise<T> {
  try {
    const value = sample();
    if (value === null) return Promise.reject(notFoundError());
    return later(structuredClone(value));
  } catch (error) {
    return Promise.reject(error);
  }
}

/**
 * Sends a write to the service, or applies it to the sample data. A sample refusal (a thrown
 * record) arrives at once; its answer is not copied because it is the caller's own new value.
 */
export function serviceWrite<T>(method: Method, path: string, body: unknown, sample: () => T): Promise<T> {
  return currentBackendKind() === 'live' ? requestApi<T>(method, path, body) : sampleWrite(sample);
}

/** The sample half of `serviceWrite`. */
export function sampleWrite<T>(sample: () => T): Promise<T> {
  try {
    return later(sample());
  } catch (error) {
    return Promise.reject(error);
  }
}
