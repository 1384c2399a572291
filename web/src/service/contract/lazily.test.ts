import { describe, expect, it, vi } from 'vitest';

// Every schema the contract makes, through a counting stand-in for zod's own builders.
const made = vi.hoisted(() => ({ count: 0 }));
vi.mock('zod', async (importOriginal) => {
  const actual = await importOriginal<typeof import('zod')>();
  const counted = new Proxy(actual.z, {
    get(target, key) {
      const value = Reflect.get(target, key);
      if (typeof value !== 'function' || /^[A-Z]/.test(String(key))) return value;
      return (...args: unknown[]) => {
        made.count += 1;
        return (value as (...args: unknown[]) => unknown)(...args);
      };
    },
  });
  return { ...actual, z: counted };
});

describe('the contract’s schemas', () => {
  it('are built the first time each is used, not as the contract loads', async () => {
    const contract = await import('./index');
    expect(made.count).toBe(0);

    const row = { id: 'c1', code: 'PX-1' };
    expect(contract.CodeRef.safeParse(row)).toEqual({ success: true, data: row });
    const built = made.count;
    expect(built).toBeGreaterThan(0);
    // Once built, a schema is kept.
    expect(contract.CodeRef.safeParse({ id: 'c1' }).success).toBe(false);
    expect(made.count).toBe(built);
  });

  it('stand for the schema each builds wherever the contract and its callers use one', async () => {
    const { z } = await import('zod');
    const { Day, KnowledgeBasis, MatterDetail, MatterSummary, Privilege } = await import('./index');
    expect(KnowledgeBasis.options).toEqual(['DIRECT', 'DOCUMENT_SUPPORTED', 'SECONDHAND', 'INFERENCE', 'UNKNOWN']);
    expect(Day instanceof z.ZodString).toBe(true);
    expect('safeParse' in Privilege).toBe(true);
    expect(Privilege.optional().parse(undefined)).toBeUndefined();
    // As the member of another schema, extended, and made into another.
    expect(Object.keys(MatterDetail.shape)).toEqual(expect.arrayContaining([...Object.keys(MatterSummary.shape), 'capabilities']));
    expect(z.array(Day).safeParse(['2024-03-01', 'March']).success).toBe(false);
    expect(z.object({ day: Day }).parse({ day: '2024-03-01' })).toEqual({ day: '2024-03-01' });
  });
});
