// The wizard's calls: the firms, the caption read of a chosen file, and the new case itself.
import { currentBackendKind, noteLiveUse } from '../../service/backendChoice';
import { CaptionReading, type CaseCreateBody, type FirmChoice, type MatterSummary } from '../../service/contract';
import { postFileMultipart } from '../../service/files';
import { pathSegment } from '../../service/paths';
import { serviceWrite } from '../../service/request';
import { emitToPages } from '../../service/windows';
import { MATTERS_CHANGED, openSampleCase, type SampleCaseRequest } from '../../shared/sample/matters';
import { NEEDS_ACCOUNT, UNREADABLE } from './rules';

export { firmsQuery } from '../cases/casesQueries';

export interface NewCase {
  id: string;
  name: string;
}

const firmPath = (firm: FirmChoice, rest: string) => `/api/v1/firms/${pathSegment(firm.id)}${rest}`;

/**
 * The service reads the caption of a local file, sent as one multipart post. Without the service
 * there is nothing to read it, and the sample complaint is offered instead.
 */
export async function readCaption(firm: FirmChoice, file: string): Promise<CaptionReading> {
  if (currentBackendKind() !== 'live') throw { status: 0, code: 'sample', message: NEEDS_ACCOUNT };
  noteLiveUse();
  const answer = await postFileMultipart(firmPath(firm, '/caption'), file, 'file');
  const parsed = CaptionReading.safeParse(answer);
  if (!parsed.success) throw { status: 0, code: 'bad_response', message: UNREADABLE };
  return parsed.data;
}

function sampleRequest(request: CaseCreateBody): SampleCaseRequest {
  if (request.from === 'pleading') {
    return {
      from: 'pleading',
      name: request.name,
      plaintiffs: request.plaintiffs,
      defendants: request.defendants,
      court: request.court ?? '',
      caseNumber: request.caseNumber ?? '',
    };
  }
  return {
    from: 'form',
    name: request.name,
    caption: request.caption ?? null,
    practiceArea: request.practiceArea,
    court: request.court ?? null,
    caseNumber: request.caseNumber ?? null,
  };
}

/** Makes the case and tells every window that the list of cases changed. */
export async function createMatter(firm: FirmChoice, request: CaseCreateBody): Promise<NewCase> {
  const live = currentBackendKind() === 'live';
  // Without the service the sample case tells the other windows itself.
  const made = await serviceWrite<MatterSummary>('POST', firmPath(firm, '/matters'), request, () =>
    openSampleCase(sampleRequest(request)),
  );
  if (live) emitToPages(MATTERS_CHANGED).catch(() => {});
  return { id: made.id, name: typeof made.name === 'string' && made.name !== '' ? made.name : request.name };
}
