import { describe, expect, it } from 'vitest';

import { matterPath, pathSegment } from './paths';

describe('matterPath', () => {
  it.each([
    ['m1', undefined, '/api/v1/matters/m1'],
    ['a/b', '/facts', '/api/v1/matters/a%2Fb/facts'],
    ['Müller & Co', '/evidence?limit=1', '/api/v1/matters/M%C3%BCller%20%26%20Co/evidence?limit=1'],
    ['x?y#z', '', '/api/v1/matters/x%3Fy%23z'],
    ['...', '', '/api/v1/matters/...'],
  ])('of %j with %j', (id, suffix, expected) => {
    expect(matterPath(id, suffix)).toBe(expected);
  });

  it.each(['.', '..', ''])('refuses the id %j, which would name another resource', (id) => {
    expect(() => matterPath(id, '/facts')).toThrow(expect.objectContaining({ code: 'bad_path' }));
    expect(() => pathSegment(id)).toThrow();
  });
});
