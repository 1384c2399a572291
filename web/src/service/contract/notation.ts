// The building blocks every shape of the Desktop API is written in.
//
// Two kinds of schema live in this folder. Bodies and queries are checked: the service refuses
// what breaks them, so the page can check a body before it sends it and show the same message.
// Answers are declared for their types and to hold the sample data to the service's shapes;
// they are never applied to a live answer, so nothing the service sends is stripped or refused.
//
// Text lengths are counted as the service counts them, in UTF-16 code units (a character
// outside the Basic Multilingual Plane counts two). `cutText` keeps a text within such a limit.
import { z } from 'zod';
import { lazily } from './lazily';
import { ErrorCode } from './enums';

/** A text of `min` to `max` characters. */
export function text(min: number, max: number) {
  return z.string().min(min).max(max);
}

/** A text whose surrounding white space is dropped before its limits apply. */
export function trimmed(min: number, max: number) {
  return z.string().trim().min(min).max(max);
}

/**
 * Cuts a text to at most `max` characters before it is sent. The cut falls between code
 * points: when it would leave the first half of a surrogate pair, that half goes too, since a
 * lone surrogate is not a character the service can store.
 */
export function cutText(value: string, max: number): string {
  if (value.length <= max) return value;
  let end = Math.max(0, max);
  const last = value.charCodeAt(end - 1);
  if (last >= 0xd800 && last <= 0xdbff) end -= 1;
  return value.slice(0, end);
}

export const DAY_MESSAGE = 'a day is YYYY-MM-DD';

/** An ISO date, YYYY-MM-DD. */
export const Day = lazily(() => z.string().regex(/^\d{4}-\d{2}-\d{2}$/, DAY_MESSAGE));

/** An ISO 8601 date-time, in UTC ("Z") or with an offset. */
export const Time = lazily(() => z.iso.datetime({ offset: true }));

export function decimalMessage(places: number): string {
  return `An exact number with up to ${places} decimal places.`;
}

/**
 * An exact decimal written as text, so that money keeps every digit: an optional minus sign,
 * 1 to 18 digits, and optionally a point with 1 to `places` decimals.
 */
export function decimal(places: number) {
  const pattern = new RegExp(`^-?\\d{1,18}(\\.\\d{1,${places}})?$`);
  return z.string().regex(pattern, decimalMessage(places));
}

export const Dec2 = lazily(() => decimal(2));
export const Dec8 = lazily(() => decimal(8));

// SHA-256 digests as 64 hex digits. The upload start insists on lower case; the others take
// either case. Each field has its own message because the service names the field in it.
export const UPLOAD_SHA256_MESSAGE = 'sha256 must be 64 lowercase hex characters';
export const SHA256_MESSAGE = 'sha256 must be 64 hex characters';
export const FOUND_MESSAGE = 'found must be 64 hex characters';
export const CONTENT_SHA256_MESSAGE = 'contentSha256 must be 64 hex characters';

const LOWER_HEX_64 = /^[0-9a-f]{64}$/;
const HEX_64 = /^[0-9a-fA-F]{64}$/;

export const UploadSha256 = lazily(() => z.string().regex(LOWER_HEX_64, UPLOAD_SHA256_MESSAGE));
export const Sha256 = lazily(() => z.string().regex(HEX_64, SHA256_MESSAGE));
export const FoundSha256 = lazily(() => z.string().regex(HEX_64, FOUND_MESSAGE));
export const ContentHash = lazily(() => z.string().regex(HEX_64, CONTENT_SHA256_MESSAGE));

/**
 * A whole number in a query string. Query values travel as text, so the schema takes the text
 * and checks the number it stands for.
 */
export function queryInt(min: number, max: number) {
  return z
    .string()
    .regex(/^-?\d+$/)
    .transform(Number)
    .pipe(z.int().min(min).max(max));
}

/** A list answer with its total. */
export function listOf<T extends z.ZodType>(item: T) {
  return z.object({ items: z.array(item), total: z.int() });
}

/** A paged list answer; the next page is asked for with `cursor` set to `nextCursor`. */
export function pageOf<T extends z.ZodType>(item: T) {
  return z.object({ items: z.array(item), nextCursor: z.string().nullable(), total: z.int() });
}

export interface List<T> {
  items: T[];
  total: number;
}

export interface Page<T> {
  items: T[];
  nextCursor: string | null;
  total: number;
}

/** Every failure answer of the service. */
export const ErrorEnvelope = lazily(() => z.object({
  error: z.object({ code: ErrorCode, message: z.string() }),
}));
export type ErrorEnvelope = z.infer<typeof ErrorEnvelope>;

/** The answer to an upload or a registration of a file that is already in evidence. */
export const DuplicateError = lazily(() => ErrorEnvelope.extend({
  duplicateOf: z.object({ id: z.string(), code: z.string() }).nullable(),
}));
export type DuplicateError = z.infer<typeof DuplicateError>;

/** The answer to a write that has nothing else to say. */
export const PlainSuccess = lazily(() => z.object({ ok: z.literal(true) }));
export type PlainSuccess = z.infer<typeof PlainSuccess>;
