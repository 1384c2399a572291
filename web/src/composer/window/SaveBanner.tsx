// The banner under the window's head: what the save machine has to tell ("Changed elsewhere"
// with Reload, "Not saved · retrying", a draft the editor cannot read). It follows the save state
// by itself, so the window around it is not redrawn when it comes and goes.
import { useSaveStatus, type SaveStatusSource } from '../documents';

export function SaveBanner({ source }: { source: SaveStatusSource }) {
  const { banner } = useSaveStatus(source);
  if (!banner) return null;
  return (
    <div className={banner.tone === 'error' ? 'cw-banner is-error' : 'cw-banner'} role="status">
      <span>{banner.text}</span>
      {banner.action ? (
        <button type="button" className="btn" onClick={banner.action.run}>
          {banner.action.label}
        </button>
      ) : null}
    </div>
  );
}
