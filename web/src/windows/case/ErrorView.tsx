import { isApiError } from '../../service/errors';
import { errorText } from '../../service/errors';
import { TitleBarFrame } from './TitleBarFrame';

export interface ErrorViewProps {
  error: unknown;
  onCases: () => void;
}

/** What stands in for the case when its detail cannot be read. */
export function caseErrorText(error: unknown): { title: string; message: string | null } {
  const status = isApiError(error) ? error.status : null;
  if (status === 401) return { title: 'Signed out', message: null };
  if (status === 404) return { title: 'You’re not on this case', message: null };
  return { title: 'Can’t open this case', message: errorText(error, 'The case couldn’t be read.') };
}

export function ErrorView({ error, onCases }: ErrorViewProps) {
  const { title, message } = caseErrorText(error);
  return (
    <>
      <TitleBarFrame>
        <span className="titlebar-name">Quorvane</span>
      </TitleBarFrame>
      <main className="case-error">
        <h1>{title}</h1>
        {message && <p className="selectable">{message}</p>}
        <button type="button" className="btn" onClick={onCases}>
          Cases
        </button>
      </main>
    </>
  );
}
