// The New Document dialog's choices: the templates of the case's practice area by group, the
// court formats offered for the case's state, the best match, and where the draft is kept.
import type { BackendKind } from '../../service/backendChoice';
import type { PracticeArea } from '../../service/contract';
import type { AreaContext } from '../../shared/viewContext/context';
import { TEMPLATE_GROUPS, templatesFor, type DocumentTemplate, type TemplateGroup } from '../../composer/content';
import type { DraftLocation } from '../../composer/documents/types';
import { bestCourtFormat, formatNote, stateName, stateOfCourt, type CourtFormat } from '../../composer/formats';

export interface TemplateGroupRows {
  group: TemplateGroup;
  templates: DocumentTemplate[];
}

/** The templates a case may use, by group in the groups' order; LITIGATION when unknown. */
export function templateGroups(practiceArea: PracticeArea | null | undefined): TemplateGroupRows[] {
  const templates = templatesFor(practiceArea ?? 'LITIGATION');
  return TEMPLATE_GROUPS.map((group) => ({ group, templates: templates.filter((t) => t.group === group) })).filter(
    (entry) => entry.templates.length > 0,
  );
}

export interface CourtState {
  code: string;
  /** Null for a code the state table does not name. */
  name: string | null;
}

/** The case's state from its court, by the state table's order; null when it names none. */
export function courtState(court: string | null | undefined): CourtState | null {
  const code = stateOfCourt(court);
  return code === null ? null : { code, name: stateName(code) };
}

export type FormatChoice = Pick<CourtFormat, 'key' | 'label' | 'system' | 'state' | 'match' | 'firmId' | 'sourceNote'>;

export interface FormatGroup<F extends FormatChoice = FormatChoice> {
  label: string;
  formats: F[];
}

function isFirm(format: FormatChoice): boolean {
  return format.firmId !== null && format.firmId !== undefined;
}

function isGeneral(format: FormatChoice): boolean {
  return !isFirm(format) && format.state === null && format.system !== 'state';
}

/**
 * The formats offered, grouped "Your firm", the state's own, "General", "Other states". Unless
 * every court is asked for, a case whose state is known is offered only its state's formats,
 * the firm's and the general ones; a case of no known state is offered every format.
 */
export function formatGroups<F extends FormatChoice>(formats: readonly F[], state: CourtState | null, allCourts: boolean): FormatGroup<F>[] {
  const firm: F[] = [];
  const own: F[] = [];
  const general: F[] = [];
  const other: F[] = [];
  for (const format of formats) {
    if (isFirm(format)) firm.push(format);
    else if (state !== null && format.state === state.code) own.push(format);
    else if (isGeneral(format)) general.push(format);
    else other.push(format);
  }
  const groups: FormatGroup<F>[] = [
    { label: 'Your firm', formats: firm },
    ...(state !== null ? [{ label: state.name ?? 'This state', formats: own }] : []),
    { label: 'General', formats: general },
    ...(state === null || allCourts ? [{ label: 'Other states', formats: other }] : []),
  ];
  return groups.filter((group) => group.formats.length > 0);
}

/** The format the court's heading best matches: "<court>, <state name>", or the court alone. */
export function bestFormatFor(court: string | null | undefined, formats: readonly FormatChoice[]): string {
  const text = (court ?? '').trim();
  const name = courtState(text)?.name;
  return bestCourtFormat(name ? `${text}, ${name}` : text, formats);
}

export type DraftSetting = 'FIRM_DRIVE' | 'QUORVANE' | 'ASK';

export interface SaveToInput {
  setting: DraftSetting | null;
  /** The firm lets this case keep files on its drive. */
  allowFirmDrive: boolean;
  /** The case's folder on this computer. */
  folder: string | null;
  /** The live service answers (not the sample backend). */
  live: boolean;
  /** The user's pick among the radios, when asked. */
  picked: DraftLocation | null;
}

export interface SaveTo {
  /** The radios "Firm drive" and "Quorvane". */
  ask: boolean;
  /** The location the radios show. */
  choice: DraftLocation;
  /** The firm drive is needed and there is no case folder: "Choose case folder…". */
  needsFolder: boolean;
  /** What create is given; undefined leaves it to the storage's own rule. */
  location: DraftLocation | undefined;
}

export function saveTo({ setting, allowFirmDrive, folder, live, picked }: SaveToInput): SaveTo {
  if (setting === 'ASK' && allowFirmDrive) {
    const choice = picked ?? (folder !== null ? 'FIRM_DRIVE' : 'QUORVANE');
    return { ask: true, choice, needsFolder: choice === 'FIRM_DRIVE' && folder === null, location: choice };
  }
  if (setting === 'FIRM_DRIVE' && allowFirmDrive && live) {
    return { ask: false, choice: 'FIRM_DRIVE', needsFolder: folder === null, location: 'FIRM_DRIVE' };
  }
  return { ask: false, choice: 'QUORVANE', needsFolder: false, location: undefined };
}

/** Create needs a template, and a folder whenever the firm drive is required. */
export function canCreate(template: string | null, place: SaveTo): boolean {
  return template !== null && !place.needsFolder;
}

/** A format as listed, with the fields the choice needs even when the service left them out. */
export function asChoice<F extends Partial<FormatChoice> & Pick<FormatChoice, 'key' | 'label'>>(format: F): FormatChoice {
  const full = format as Partial<CourtFormat>;
  const note = format.sourceNote ?? (full.status && full.source ? formatNote({ status: full.status, source: full.source }) : '');
  return {
    key: format.key,
    label: format.label,
    system: format.system ?? 'general',
    state: format.state ?? null,
    match: Array.isArray(format.match) ? format.match : [],
    firmId: format.firmId ?? null,
    sourceNote: note,
  };
}

/**
 * Opens a document just created: in a window of its own, except on the sample data, where each
 * window holds its own copy of the data and a new window would not know the document; there it
 * opens in a tab of the window that made it.
 */
export function openCreatedDocument(
  context: Pick<AreaContext, 'openItem' | 'openWindow'>,
  meta: { id: string; title: string },
  backend: BackendKind,
): void {
  if (backend === 'live') context.openWindow('document', meta.id, meta.title);
  else context.openItem('document', meta.id, meta.title);
}
