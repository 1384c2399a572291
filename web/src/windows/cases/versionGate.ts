// The service can refuse desktop versions older than the one it names. Versions are compared
// piece by piece as numbers, so 0.1.3 is older than 0.1.29; anything the page cannot read never
// locks the user out.
import { serviceMeta } from '../../service/auth';
import { programVersion, updatesAvailable } from '../../service/updates';

function pieces(version: string): number[] {
  return version.split('.').map((piece) => (/^\d+$/.test(piece) ? Number(piece) : Number.NaN));
}

/** Whether `appVersion` is older than `minVersion` in its first three pieces. */
export function isOlderThan(appVersion: string, minVersion: string): boolean {
  const app = pieces(appVersion);
  const min = pieces(minVersion);
  for (let i = 0; i < 3; i += 1) {
    const mine = app[i] ?? 0;
    const least = min[i] ?? 0;
    // A piece that is not a number differs from every piece and is never smaller.
    if (Number.isNaN(mine) || Number.isNaN(least)) return false;
    if (mine !== least) return mine < least;
  }
  return false;
}

/** Inside the program: whether the service requires a newer version. Any failure says no. */
export async function updateRequired(): Promise<boolean> {
  if (!updatesAvailable()) return false;
  try {
    const [meta, version] = await Promise.all([serviceMeta(), programVersion()]);
    const least = (meta as { minDesktopVersion?: unknown } | null)?.minDesktopVersion;
    return typeof version === 'string' && typeof least === 'string' && isOlderThan(version, least);
  } catch {
    return false;
  }
}
