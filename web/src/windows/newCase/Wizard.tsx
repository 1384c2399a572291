// The wizard's steps and the work behind them. A case is made at most once per choice of
// pleading or form, whatever is pressed twice; answers for a choice the user has left are dropped.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';

import type { FirmChoice } from '../../service/contract';
import { errorText } from '../../service/errors';
import { localFilesAvailable, pickFile } from '../../service/files';
import { closeProgramWindow, closeWindow, openCaseWindow } from '../../service/windows';
import { readPleading, uploadPleading } from '../../shared/readIn/calls';
import { ReadingEngine } from '../../shared/readIn/engine';
import { ReadingView, useEngine } from '../../shared/readIn/ReadingView';
import { SAMPLE_CAPTION, SAMPLE_COUNTS, SAMPLE_FILE_NAME, SAMPLE_PARAGRAPHS, SAMPLE_READING, SAMPLE_TITLE } from '../../shared/readIn/sampleReading';
import { createMatter, readCaption, type NewCase } from './data';
import { DetailsStep } from './DetailsStep';
import { useNativeDrop } from './nativeDrop';
import { PlainForm } from './PlainForm';
import { PleadingStep } from './PleadingStep';
import { Rail } from './Rail';
import { RevealStep } from './RevealStep';
import { SideStep } from './SideStep';
import {
  EMPTY_FIELDS,
  NEEDS_APP,
  NOT_OPENED,
  NOT_SAVED,
  PLEADING_EXTENSIONS,
  UNREADABLE,
  captionOutcome,
  emptyForm,
  lookOf,
  pleadingRequest,
  formRequest,
  type CaptionFields,
  type FormValues,
  type PleadingFacts,
  type Side,
  type StepId,
} from './rules';
import { StepFrame } from './StepFrame';

export const REVEAL_AFTER_MS = 900;

interface Choice {
  /** The local file; null for the sample complaint. */
  file: string | null;
  name: string;
}

function fileName(path: string): string {
  return path.split(/[\\/]/).filter(Boolean).pop() ?? path;
}

const SAMPLE_FIELDS: CaptionFields = { ...SAMPLE_CAPTION };
const SAMPLE_FACTS: PleadingFacts = { title: SAMPLE_TITLE, scanned: false, paragraphs: SAMPLE_PARAGRAPHS.length, counts: SAMPLE_COUNTS };

async function openAndLeave(matter: NewCase): Promise<void> {
  await openCaseWindow(matter);
  await closeProgramWindow();
}

export interface WizardProps {
  firm: FirmChoice;
  firmSelect: (enabled: boolean) => ReactNode;
}

export function Wizard({ firm, firmSelect }: WizardProps) {
  const engine = useMemo(() => new ReadingEngine(), []);
  const reading = useEngine(engine);

  const [step, setStep] = useState<StepId | 'form'>('pleading');
  const [choice, setChoice] = useState<Choice | null>(null);
  const [fields, setFields] = useState<CaptionFields>(EMPTY_FIELDS);
  const [facts, setFacts] = useState<PleadingFacts | null>(null);
  const [captionBusy, setCaptionBusy] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const [side, setSide] = useState<Side | null>(null);
  const [busy, setBusy] = useState(false);
  const [form, setForm] = useState<FormValues>(() => emptyForm(firm));

  // The choice under way: a caption answer, a reading or a creation of an earlier one is dropped.
  const choiceRun = useRef(0);
  const readingRun = useRef(0);
  const busyNow = useRef(false);
  // The case made for this choice, or the making of it, so that it is made once.
  const made = useRef<NewCase | null>(null);
  const making = useRef<Promise<NewCase> | null>(null);
  const [created, setCreated] = useState<NewCase | null>(null);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
      readingRun.current += 1;
      choiceRun.current += 1;
      engine.dispose();
    };
  }, [engine]);

  const sample = choice !== null && choice.file === null;

  /** Forgets the pleading, the details, the side, the reading and the case made for them. */
  const forget = useCallback(() => {
    choiceRun.current += 1;
    readingRun.current += 1;
    engine.dispose();
    made.current = null;
    making.current = null;
    setCreated(null);
    setChoice(null);
    setFields(EMPTY_FIELDS);
    setFacts(null);
    setCaptionBusy(false);
    setProblem(null);
    setSide(null);
  }, [engine]);

  const makeOnce = (request: Parameters<typeof createMatter>[1]): Promise<NewCase> => {
    if (made.current) return Promise.resolve(made.current);
    if (making.current) return making.current;
    const mine = choiceRun.current;
    const promise = createMatter(firm, request).then((matter) => {
      if (choiceRun.current === mine) {
        made.current = matter;
        if (alive.current) setCreated(matter);
      }
      return matter;
    });
    making.current = promise;
    promise.then(
      () => undefined,
      () => {
        if (making.current === promise) making.current = null;
      },
    );
    return promise;
  };

  const takeFile = (path: string) => {
    forget();
    const mine = choiceRun.current;
    setChoice({ file: path, name: fileName(path) });
    setStep('details');
    setCaptionBusy(true);
    readCaption(firm, path).then(
      (answer) => {
        if (!alive.current || choiceRun.current !== mine) return;
        const outcome = captionOutcome(answer);
        if ('problem' in outcome) setProblem(outcome.problem);
        else {
          setFields(outcome.fields);
          setFacts(outcome.facts);
        }
        setCaptionBusy(false);
      },
      (error: unknown) => {
        if (!alive.current || choiceRun.current !== mine) return;
        setProblem(errorText(error, UNREADABLE));
        setCaptionBusy(false);
      },
    );
  };

  // A drop is a choice only before anything is made: from "side" on it could throw away a case
  // being created, uploaded or read.
  const accepting = firm.litigation && (step === 'pleading' || step === 'details');
  const over = useNativeDrop(accepting, takeFile);

  const chooseFile = async () => {
    if (!localFilesAvailable()) {
      setProblem(NEEDS_APP);
      return;
    }
    const path = await pickFile({ name: 'Pleading', extensions: PLEADING_EXTENSIONS });
    if (path && alive.current) takeFile(path);
  };

  const takeSample = () => {
    forget();
    setChoice({ file: null, name: SAMPLE_FILE_NAME });
    setFields(SAMPLE_FIELDS);
    setFacts(SAMPLE_FACTS);
    setStep('details');
  };

  const playSample = () => {
    readingRun.current += 1;
    engine.reset();
    engine.play(SAMPLE_READING);
  };

  const readInto = (matter: NewCase, file: string) => {
    const mine = ++readingRun.current;
    const current = () => alive.current && readingRun.current === mine;
    engine.reset();
    engine.status('Saving the pleading');
    void (async () => {
      let evidenceId: string;
      try {
        const saved = await uploadPleading(matter.id, file, (sent, total) => {
          if (current()) engine.status(`Saving the pleading · ${total > 0 ? Math.floor((sent / total) * 100) : 0}%`);
        });
        evidenceId = saved.id;
      } catch (error) {
        if (current()) engine.fail(errorText(error, NOT_SAVED));
        return;
      }
      if (!current()) return;
      engine.status('Reading the pleading');
      await readPleading(matter.id, evidenceId, 'apply', (event, data) => {
        if (current()) engine.push(event, data);
      });
      if (current()) engine.ended();
    })();
  };

  const readThePleading = async () => {
    if (busyNow.current || side === null || choice === null) return;
    setProblem(null);
    if (choice.file === null) {
      setStep('reading');
      playSample();
      return;
    }
    busyNow.current = true;
    setBusy(true);
    const mine = choiceRun.current;
    try {
      const matter = await makeOnce(pleadingRequest(fields, side));
      if (!alive.current || choiceRun.current !== mine) return;
      setStep('reading');
      readInto(matter, choice.file);
    } catch (error) {
      if (alive.current && choiceRun.current === mine) setProblem(errorText(error, NOT_OPENED));
    } finally {
      busyNow.current = false;
      if (alive.current) setBusy(false);
    }
  };

  /** Opens the case made for this choice, making it first when there is none yet (the sample, the form). */
  const openCase = async (request: () => Parameters<typeof createMatter>[1]) => {
    if (busyNow.current) return;
    busyNow.current = true;
    setBusy(true);
    setProblem(null);
    try {
      const matter = await makeOnce(request());
      await openAndLeave(matter);
      // The window is closing, or in a browser the page is moving on; it stays busy until then.
    } catch (error) {
      busyNow.current = false;
      if (alive.current) {
        setBusy(false);
        setProblem(errorText(error, NOT_OPENED));
      }
    }
  };

  // The summary follows once the result is in and the display has caught up with it.
  const result = reading.payload;
  useEffect(() => {
    if (step !== 'reading' || !result || !reading.drained) return;
    const timer = setTimeout(() => setStep('reveal'), REVEAL_AFTER_MS);
    return () => clearTimeout(timer);
  }, [step, result, reading.drained]);

  const close = () => void closeWindow().catch(() => undefined);

  switch (step) {
    case 'pleading':
      return (
        <Layout step={step}>
          <PleadingStep
            litigation={firm.litigation}
            over={over}
            problem={problem}
            firmSelect={firmSelect(true)}
            onChoose={() => void chooseFile()}
            onSample={takeSample}
            onByHand={() => {
              forget();
              setForm(emptyForm(firm));
              setStep('form');
            }}
            onCancel={close}
          />
        </Layout>
      );
    case 'details':
      return (
        <Layout step={step}>
          <DetailsStep
            fileName={choice?.name ?? ''}
            sample={sample}
            reading={captionBusy}
            facts={facts}
            problem={problem}
            fields={fields}
            onFields={setFields}
            onBack={() => {
              forget();
              setStep('pleading');
            }}
            onContinue={() => setStep('side')}
          />
        </Layout>
      );
    case 'side':
      return (
        <Layout step={step}>
          <SideStep
            plaintiffs={fields.plaintiffs}
            defendants={fields.defendants}
            side={side}
            busy={busy}
            problem={problem}
            onSide={setSide}
            onBack={() => {
              setProblem(null);
              setStep('details');
            }}
            onRead={() => void readThePleading()}
          />
        </Layout>
      );
    case 'reading': {
      const failed = reading.error !== null;
      return (
        <Layout step={step}>
          <StepFrame
            heading="Reading the Pleading"
            problem={failed ? problem : null}
            lead={sample ? <span className="ri-tag">Sample</span> : <span className="nc-muted">{fields.name}</span>}
            actions={
              failed ? (
                created ? (
                  <button type="button" className="btn primary" disabled={busy} onClick={() => void openCase(() => pleadingRequest(fields, side ?? 'PLAINTIFF'))}>
                    {busy ? 'Opening…' : 'Open Case'}
                  </button>
                ) : (
                  <button
                    type="button"
                    className="btn"
                    onClick={() => {
                      readingRun.current += 1;
                      engine.dispose();
                      setStep('side');
                    }}
                  >
                    Back
                  </button>
                )
              ) : (
                <button type="button" className="btn primary" disabled>
                  Continue
                </button>
              )
            }
          >
            <div className="nc-reading">
              <ReadingView
                engine={engine}
                caption={{ court: fields.court, caseNumber: fields.caseNumber, plaintiffs: fields.plaintiffs, defendants: fields.defendants, title: facts?.title ?? null }}
              />
            </div>
          </StepFrame>
        </Layout>
      );
    }
    case 'reveal':
      return (
        <Layout step={step}>
          <RevealStep
            name={fields.name}
            caseNumber={fields.caseNumber}
            court={fields.court}
            took={reading.took ?? reading.elapsed}
            look={lookOf(result?.look)}
            side={side ?? 'PLAINTIFF'}
            sample={sample}
            busy={busy}
            problem={problem}
            onWatchAgain={() => {
              setStep('reading');
              playSample();
            }}
            onOpen={() => void openCase(() => pleadingRequest(fields, side ?? 'PLAINTIFF'))}
          />
        </Layout>
      );
    case 'form':
      return (
        <Layout step={step}>
          <PlainForm
            firm={firm}
            values={form}
            busy={busy}
            problem={problem}
            firmSelect={firmSelect(false)}
            onValues={setForm}
            onBack={() => {
              forget();
              setStep('pleading');
            }}
            onOpen={() => void openCase(() => formRequest(form))}
          />
        </Layout>
      );
  }
}

function Layout({ step, children }: { step: StepId | 'form'; children: ReactNode }) {
  return (
    <div className="nc">
      <Rail step={step} />
      {children}
    </div>
  );
}
