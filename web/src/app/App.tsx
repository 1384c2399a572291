import { isDesktop } from '../service/shell';

export function App() {
  return (
    <main className="launch">
      <img src="/brand/quorvane-wordmark.svg" alt="Quorvane" width={220} />
      <p data-testid="shell">{isDesktop() ? 'desktop' : 'browser'}</p>
    </main>
  );
}
