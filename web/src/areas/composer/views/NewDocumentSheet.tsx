// The New Document dialog: a template of the case's practice area, a title, the court format
// (the best match for the case's court preselected) and, where the case asks, where the draft
// is kept.
import { useQuery } from '@tanstack/react-query';
import { FolderOpen } from 'lucide-react';
import { Fragment, useId, useMemo, useState } from 'react';

import type { DocumentMeta, DraftLocation } from '../../../composer/documents/types';
import { caseFolderQueries, chooseCaseFolder, onSampleBackend, useCaseFolder } from '../../../shared/caseFolder';
import { Checkbox, Field } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { createNewDocument } from '../actions';
import { composerQueries, queries } from '../data';
import {
  asChoice, bestFormatFor, canCreate, courtState, formatGroups, saveTo, templateGroups, type DraftSetting,
} from '../newDocument';

export interface NewDocumentSheetProps {
  context: AreaContext;
  onClose: () => void;
  onCreated: (meta: DocumentMeta) => void;
}

export function NewDocumentSheet({ context, onClose, onCreated }: NewDocumentSheetProps) {
  const { matterId } = context;
  const matter = useQuery(queries.matter(matterId)).data;
  const formatList = useQuery(composerQueries.formats(matterId)).data;
  const settings = useQuery(caseFolderQueries.filesSettings(matterId)).data;
  const folder = useCaseFolder(matterId);
  const [templateKey, setTemplateKey] = useState<string | null>(null);
  const [title, setTitle] = useState('');
  const [pickedFormat, setPickedFormat] = useState<string | null>(null);
  const [allCourts, setAllCourts] = useState(false);
  const [pickedPlace, setPickedPlace] = useState<DraftLocation | null>(null);
  const about = useId();

  const groups = useMemo(() => templateGroups(matter?.practiceArea), [matter?.practiceArea]);
  const template = groups.flatMap((group) => group.templates).find((t) => t.key === templateKey) ?? null;
  const court = matter?.court ?? null;
  const state = useMemo(() => courtState(court), [court]);
  const formats = useMemo(() => (formatList ?? []).map(asChoice), [formatList]);
  const offered = useMemo(() => formatGroups(formats, state, allCourts), [formats, state, allCourts]);
  const best = useMemo(() => (formats.length > 0 ? bestFormatFor(court, formats) : null), [court, formats]);
  const formatKey = pickedFormat ?? best;
  const chosenFormat = formats.find((format) => format.key === formatKey) ?? null;
  const place = saveTo({
    setting: (settings?.composerDraftLocation as DraftSetting | undefined) ?? null,
    allowFirmDrive: settings?.allowFirmDrive === true,
    folder,
    live: !onSampleBackend(),
    picked: pickedPlace,
  });

  const submit = async () => {
    if (!template || !formatKey) return false;
    const meta = await createNewDocument(matterId, {
      templateKey: template.key,
      title: title.trim(),
      formatKey,
      ...(place.location ? { location: place.location } : {}),
    });
    if (meta) onCreated(meta);
    return meta !== null;
  };

  return (
    <FormSheet
      title="New Document"
      submitLabel="Create"
      width={780}
      canSubmit={canCreate(templateKey, place) && formatKey !== null}
      onClose={onClose}
      onSubmit={submit}
    >
      <div className="cm-new">
        <fieldset className="cm-templates" aria-label="Document type">
          {groups.map((group) => (
            <div key={group.group} className="cm-template-group" role="radiogroup" aria-label={group.group}>
              <h4>{group.group}</h4>
              {/* Each type's account stands beside its label, not in it: the label holds the type's
                  name alone. */}
              {group.templates.map((entry) => (
                <Fragment key={entry.key}>
                  <label className="cm-template" title={entry.description}>
                    <input
                      type="radio"
                      name="template"
                      value={entry.key}
                      checked={templateKey === entry.key}
                      aria-describedby={`${about}-${entry.key}`}
                      onChange={() => setTemplateKey(entry.key)}
                    />
                    <span>{entry.label}</span>
                  </label>
                  <span id={`${about}-${entry.key}`} hidden>
                    {entry.description}
                  </span>
                </Fragment>
              ))}
            </div>
          ))}
        </fieldset>
        <div className="cm-new-fields">
          {/* The chosen type's account in sight, for whoever moves through the types by keyboard
              and never sees a tooltip; a screen reader hears each type's as its description. */}
          {template?.description ? (
            <p className="cm-note cm-template-about" aria-hidden="true">
              {template.description}
            </p>
          ) : null}
          <Field label="Title" hint="Each type suggests one; leave it empty to use it.">
            <input
              className="input"
              value={title}
              placeholder={template?.label ?? ''}
              maxLength={300}
              onChange={(event) => setTitle(event.target.value)}
            />
          </Field>
          <Field label="Court format" hint={chosenFormat?.sourceNote || undefined}>
            <select
              className="input"
              value={formatKey ?? ''}
              disabled={formats.length === 0}
              onChange={(event) => setPickedFormat(event.target.value)}
            >
              {formats.length === 0 ? <option value="">Loading…</option> : null}
              {offered.map((group) => (
                <optgroup key={group.label} label={group.label}>
                  {group.formats.map((format) => (
                    <option key={format.key} value={format.key}>
                      {format.label}
                    </option>
                  ))}
                </optgroup>
              ))}
            </select>
          </Field>
          {state !== null ? (
            <Checkbox label="All courts" checked={allCourts} onChange={(event) => setAllCourts(event.target.checked)} />
          ) : null}
          {place.ask || place.needsFolder ? (
            <fieldset className="cm-save-to">
              <legend className="form-label">Save to</legend>
              {place.ask ? (
                <div className="cm-save-to-choices" role="radiogroup" aria-label="Save to">
                  <label className="checkbox">
                    <input type="radio" name="save-to" checked={place.choice === 'FIRM_DRIVE'} onChange={() => setPickedPlace('FIRM_DRIVE')} />
                    <span>Firm drive</span>
                  </label>
                  <label className="checkbox">
                    <input type="radio" name="save-to" checked={place.choice === 'QUORVANE'} onChange={() => setPickedPlace('QUORVANE')} />
                    <span>Quorvane</span>
                  </label>
                </div>
              ) : null}
              {place.needsFolder ? (
                <button type="button" className="btn" onClick={() => void chooseCaseFolder(matterId).catch(() => null)}>
                  <FolderOpen aria-hidden />
                  Choose case folder…
                </button>
              ) : folder !== null && place.choice === 'FIRM_DRIVE' ? (
                <p className="cm-note selectable">{folder}</p>
              ) : null}
            </fieldset>
          ) : null}
        </div>
      </div>
    </FormSheet>
  );
}
