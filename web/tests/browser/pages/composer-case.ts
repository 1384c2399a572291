// The program's page with the sample case's files settings set from the query first, for the
// browser tests of where a new composer draft goes: "draftLocation" is the case's setting.
import { sampleSaveFilesSettings } from '../../../src/shared/caseFolder/sampleFiles';

const query = new URLSearchParams(location.search);
const matter = query.get('matter');
const setting = query.get('draftLocation');
if (matter && (setting === 'ASK' || setting === 'FIRM_DRIVE' || setting === 'QUORVANE')) {
  sampleSaveFilesSettings(matter, { composerDraftLocation: setting, allowFirmDrive: true });
}
void import('../../../src/app/main');
