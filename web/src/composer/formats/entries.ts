// The built-in court formats, in catalogue order: the groups by state code (federal appeals and
// the general federal format in their alphabetical places), each group's courts by level, then
// its federal district courts.
//
// Where the values have been read line by line against the rule, the entry says "verified";
// every other entry holds the team's reading of the court's published rules and stays
// "unverified" until someone checks it, so the note beside it says so.
import type { CaptionStyle, CourtFormatEntry, CourtLevel, CourtSystem, FormatStatus } from './courtFormat';

interface Layout {
  size?: number;
  /** Footnote size; the body size unless given. */
  footnote?: number;
  family?: string;
  /** Top, right, bottom, left. */
  margins?: [number, number, number, number];
  spacing?: number;
  caption?: CaptionStyle;
  label?: string;
  /** Width and height. */
  page?: [number, number];
  lineNumbers?: true;
  pleading?: true;
  filer?: true;
  heading?: string[];
  status?: FormatStatus;
  checked?: string;
}

/** The day the catalogue's values were last read against the rules. */
const READ_ON = '2026-09-18';

// Appellate courts write for a reading judge: the rules ask for a larger face, and the highest
// courts and the federal courts of appeals set the case number above the parties.
function defaults(system: CourtSystem, level: CourtLevel): Required<Pick<Layout, 'size' | 'caption' | 'label'>> {
  if (system === 'federal' && level === 'appellate') return { size: 14, caption: 'stacked', label: 'No.' };
  if (system === 'state' && level === 'supreme') return { size: 12, caption: 'stacked', label: 'No.' };
  if (system === 'state' && level === 'appellate') return { size: 12, caption: 'boxed', label: 'No.' };
  return { size: 12, caption: 'boxed', label: 'Case No.' };
}

function court(
  key: string,
  label: string,
  system: CourtSystem,
  state: string | null,
  level: CourtLevel,
  rule: string,
  match: string[],
  layout: Layout = {},
): CourtFormatEntry {
  const base = defaults(system, level);
  const size = layout.size ?? base.size;
  const [topIn, rightIn, bottomIn, leftIn] = layout.margins ?? [1, 1, 1, 1];
  const [widthIn, heightIn] = layout.page ?? [8.5, 11];
  return {
    key,
    label,
    system,
    state,
    level,
    match,
    page: { widthIn, heightIn },
    margins: { topIn, rightIn, bottomIn, leftIn },
    font: { family: layout.family ?? 'Times New Roman', sizePt: size },
    bodySpacing: layout.spacing ?? 2,
    footnoteSizePt: layout.footnote ?? size,
    lineNumbers: layout.lineNumbers ?? false,
    pleadingPaper: layout.pleading ? { linesPerPage: 28 } : null,
    pageNumbers: 'bottom-center',
    caption: layout.caption ?? base.caption,
    caseNumberLabel: layout.label ?? base.label,
    ...(layout.filer ? { filerBlock: true } : {}),
    ...(layout.heading ? { courtHeading: layout.heading } : {}),
    source: { rule, url: null, checked: layout.checked ?? READ_ON, notes: null },
    status: layout.status ?? 'unverified',
  };
}

export const CATALOGUE_ENTRIES: readonly CourtFormatEntry[] = [
  // ak
  court('ak-trial', 'Alaska Superior Court', 'state', 'AK', 'trial', 'Alaska R. Civ. P. 76(a), (d); Alaska R. App. P. 513.5(c)', ['superior court for the state of alaska', 'superior court', 'alaska'], { size: 13 }),
  court('ak-appellate', 'Alaska Court of Appeals', 'state', 'AK', 'appellate', 'Alaska R. App. P. 212(c), 513.5(c)', ['court of appeals of the state of alaska', 'alaska court of appeals'], { size: 13 }),
  court('ak-supreme', 'Alaska Supreme Court', 'state', 'AK', 'supreme', 'Alaska R. App. P. 212(c), 513.5(c)', ['supreme court of the state of alaska', 'alaska supreme court'], { size: 13 }),
  court('d-alaska', 'U.S. District Court, District of Alaska', 'federal', 'AK', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Alaska', ['district court for the district of alaska', 'district of alaska'], { size: 13 }),
  // al
  court('al-trial', 'Alabama Circuit Court', 'state', 'AL', 'trial', 'Ala. R. Civ. P. 10', ['circuit court of', 'county, alabama', 'alabama']),
  court('al-appellate', 'Alabama Court of Civil Appeals / Court of Criminal Appeals', 'state', 'AL', 'appellate', 'Ala. R. App. P. 32', ['court of civil appeals of alabama', 'court of criminal appeals of alabama', 'alabama court of civil appeals', 'alabama court of criminal appeals'], { size: 14 }),
  court('al-supreme', 'Supreme Court of Alabama', 'state', 'AL', 'supreme', 'Ala. R. App. P. 32', ['supreme court of alabama', 'alabama supreme court'], { size: 14 }),
  court('md-ala', 'U.S. District Court, Middle District of Alabama', 'federal', 'AL', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of Alabama', ['district court for the middle district of alabama', 'middle district of alabama']),
  court('nd-ala', 'U.S. District Court, Northern District of Alabama', 'federal', 'AL', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Alabama', ['district court for the northern district of alabama', 'northern district of alabama']),
  court('sd-ala', 'U.S. District Court, Southern District of Alabama', 'federal', 'AL', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Alabama', ['district court for the southern district of alabama', 'southern district of alabama']),
  // ar
  court('ar-trial', 'Arkansas Circuit Court', 'state', 'AR', 'trial', 'Ark. R. Civ. P. 10, 11', ['circuit court of', 'county, arkansas', 'arkansas']),
  court('ar-appellate', 'Arkansas Court of Appeals', 'state', 'AR', 'appellate', 'Ark. Sup. Ct. & Ct. App. R. 4-1', ['arkansas court of appeals', 'court of appeals of arkansas'], { size: 14 }),
  court('ar-supreme', 'Supreme Court of Arkansas', 'state', 'AR', 'supreme', 'Ark. Sup. Ct. & Ct. App. R. 4-1', ['supreme court of arkansas', 'arkansas supreme court'], { size: 14 }),
  court('ed-ark', 'U.S. District Court, Eastern District of Arkansas', 'federal', 'AR', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Arkansas', ['district court for the eastern district of arkansas', 'eastern district of arkansas']),
  court('wd-ark', 'U.S. District Court, Western District of Arkansas', 'federal', 'AR', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Arkansas', ['district court for the western district of arkansas', 'western district of arkansas']),
  // az
  court('az-trial', 'Arizona Superior Court', 'state', 'AZ', 'trial', 'Ariz. R. Civ. P. 5.2', ['superior court of the state of arizona', 'superior court of arizona', 'arizona'], { size: 13, margins: [1, 1, 1, 1.5], pleading: true, filer: true }),
  court('az-appellate', 'Arizona Court of Appeals', 'state', 'AZ', 'appellate', 'ARCAP 14', ['court of appeals, state of arizona', 'arizona court of appeals', 'court of appeals of arizona'], { size: 14 }),
  court('az-supreme', 'Arizona Supreme Court', 'state', 'AZ', 'supreme', 'ARCAP 14', ['supreme court of the state of arizona', 'arizona supreme court'], { size: 14 }),
  court('d-ariz', 'U.S. District Court, District of Arizona', 'federal', 'AZ', 'trial', 'D. Ariz. LRCiv 7.1(b)', ['district court for the district of arizona', 'district of arizona'], { size: 13 }),
  // ca
  court('ca-trial', 'California Superior Court', 'state', 'CA', 'trial', 'Cal. Rules of Court, rules 2.104–2.111', ['superior court of the state of california', 'superior court of california', 'california'], { margins: [1, 0.5, 1, 1], pleading: true, filer: true, status: 'verified' }),
  court('ca-appellate', 'California Court of Appeal', 'state', 'CA', 'appellate', 'Cal. Rules of Court, rule 8.204(b)', ['court of appeal of the state of california', 'california court of appeal', 'court of appeal'], { size: 13, margins: [1, 1, 1, 1.5] }),
  court('ca-supreme', 'Supreme Court of California', 'state', 'CA', 'supreme', 'Cal. Rules of Court, rules 8.204(b), 8.520', ['supreme court of the state of california', 'supreme court of california', 'california supreme court'], { size: 13, margins: [1, 1, 1, 1.5] }),
  court('cd-cal', 'U.S. District Court, Central District of California', 'federal', 'CA', 'trial', 'C.D. Cal. L.R. 11-3', ['district court for the central district of california', 'central district of california'], { size: 14, pleading: true }),
  court('ed-cal', 'U.S. District Court, Eastern District of California', 'federal', 'CA', 'trial', 'E.D. Cal. L.R. 130', ['district court for the eastern district of california', 'eastern district of california'], { lineNumbers: true }),
  court('nd-cal', 'U.S. District Court, Northern District of California', 'federal', 'CA', 'trial', 'N.D. Cal. Civ. L.R. 3-4', ['district court for the northern district of california', 'northern district of california'], { pleading: true }),
  court('sd-cal', 'U.S. District Court, Southern District of California', 'federal', 'CA', 'trial', 'S.D. Cal. Civ. L.R. 5.1', ['district court for the southern district of california', 'southern district of california'], { pleading: true }),
  // co
  court('co-trial', 'Colorado District Court', 'state', 'CO', 'trial', 'C.R.C.P. 10', ['district court, ', 'county, colorado', 'colorado']),
  court('co-appellate', 'Colorado Court of Appeals', 'state', 'CO', 'appellate', 'C.A.R. 32', ['colorado court of appeals', 'court of appeals, state of colorado'], { size: 14 }),
  court('co-supreme', 'Colorado Supreme Court', 'state', 'CO', 'supreme', 'C.A.R. 32', ['supreme court of the state of colorado', 'colorado supreme court', 'supreme court of colorado'], { size: 14 }),
  court('d-colo', 'U.S. District Court, District of Colorado', 'federal', 'CO', 'trial', 'D.C.COLO.LCivR 10.1', ['district court for the district of colorado', 'district of colorado'], { label: 'Civil Action No.' }),
  // ct
  court('ct-trial', 'Connecticut Superior Court', 'state', 'CT', 'trial', 'Conn. Practice Book §§ 4-1, 4-2', ['superior court, judicial district of', 'superior court', 'connecticut'], { label: 'Docket No.' }),
  court('ct-appellate', 'Connecticut Appellate Court', 'state', 'CT', 'appellate', 'Conn. Practice Book § 67-2', ['connecticut appellate court', 'appellate court of connecticut', 'appellate court'], { size: 12, label: 'Docket No.' }),
  court('ct-supreme', 'Connecticut Supreme Court', 'state', 'CT', 'supreme', 'Conn. Practice Book § 67-2', ['supreme court of the state of connecticut', 'connecticut supreme court', 'supreme court of connecticut'], { label: 'Docket No.' }),
  court('d-conn', 'U.S. District Court, District of Connecticut', 'federal', 'CT', 'trial', 'D. Conn. L. Civ. R. 10', ['district court for the district of connecticut', 'district of connecticut']),
  // dc
  court('dc-trial', 'Superior Court of the District of Columbia', 'state', 'DC', 'trial', 'D.C. Super. Ct. R. Civ. P. 10-I', ['superior court of the district of columbia', 'd.c. superior court']),
  court('dc-appellate', 'District of Columbia Court of Appeals', 'state', 'DC', 'appellate', 'D.C. App. R. 32', ['district of columbia court of appeals', 'd.c. court of appeals'], { size: 14, caption: 'stacked' }),
  court('d-dc', 'U.S. District Court, District of Columbia', 'federal', 'DC', 'trial', 'D.D.C. LCvR 5.1(d)', ['district court for the district of columbia', 'u.s. district court, district of columbia']),
  // de
  court('de-trial', 'Delaware Superior Court', 'state', 'DE', 'trial', 'Del. Super. Ct. Civ. R. 10, 107(b)', ['superior court of the state of delaware', 'delaware superior court', 'delaware'], { label: 'C.A. No.' }),
  court('de-supreme', 'Delaware Supreme Court', 'state', 'DE', 'supreme', 'Del. Supr. Ct. R. 13', ['supreme court of the state of delaware', 'delaware supreme court'], { size: 14 }),
  court('d-del', 'U.S. District Court, District of Delaware', 'federal', 'DE', 'trial', 'D. Del. LR 7.1.3(a)', ['district court for the district of delaware', 'district of delaware'], { size: 14, label: 'C.A. No.' }),
  // federal-appeals
  court('cadc', 'U.S. Court of Appeals for the D.C. Circuit', 'federal', 'DC', 'appellate', 'Fed. R. App. P. 32(a); D.C. Cir. R. 32(a)', ['united states court of appeals for the district of columbia circuit', 'court of appeals for the district of columbia circuit', 'district of columbia circuit', 'd.c. circuit'], { status: 'verified' }),
  court('ca8', 'U.S. Court of Appeals for the Eighth Circuit', 'federal', 'MO', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the eighth circuit', 'court of appeals for the eighth circuit', 'eighth circuit']),
  court('ca11', 'U.S. Court of Appeals for the Eleventh Circuit', 'federal', 'GA', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the eleventh circuit', 'court of appeals for the eleventh circuit', 'eleventh circuit']),
  court('cafc', 'U.S. Court of Appeals for the Federal Circuit', 'federal', 'DC', 'appellate', 'Fed. R. App. P. 32(a); Fed. Cir. R. 32', ['united states court of appeals for the federal circuit', 'court of appeals for the federal circuit', 'federal circuit']),
  court('ca5', 'U.S. Court of Appeals for the Fifth Circuit', 'federal', 'LA', 'appellate', 'Fed. R. App. P. 32(a); 5th Cir. R. 32', ['united states court of appeals for the fifth circuit', 'court of appeals for the fifth circuit', 'fifth circuit']),
  court('ca1', 'U.S. Court of Appeals for the First Circuit', 'federal', 'MA', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the first circuit', 'court of appeals for the first circuit', 'first circuit']),
  court('ca4', 'U.S. Court of Appeals for the Fourth Circuit', 'federal', 'VA', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the fourth circuit', 'court of appeals for the fourth circuit', 'fourth circuit']),
  court('ca9', 'U.S. Court of Appeals for the Ninth Circuit', 'federal', 'CA', 'appellate', 'Fed. R. App. P. 32(a); 9th Cir. R. 32-1', ['united states court of appeals for the ninth circuit', 'court of appeals for the ninth circuit', 'ninth circuit']),
  court('ca2', 'U.S. Court of Appeals for the Second Circuit', 'federal', 'NY', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the second circuit', 'court of appeals for the second circuit', 'second circuit']),
  court('ca7', 'U.S. Court of Appeals for the Seventh Circuit', 'federal', 'IL', 'appellate', 'Fed. R. App. P. 32(a); 7th Cir. R. 32', ['united states court of appeals for the seventh circuit', 'court of appeals for the seventh circuit', 'seventh circuit'], { size: 12, footnote: 11 }),
  court('ca6', 'U.S. Court of Appeals for the Sixth Circuit', 'federal', 'OH', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the sixth circuit', 'court of appeals for the sixth circuit', 'sixth circuit']),
  court('ca10', 'U.S. Court of Appeals for the Tenth Circuit', 'federal', 'CO', 'appellate', 'Fed. R. App. P. 32(a)', ['united states court of appeals for the tenth circuit', 'court of appeals for the tenth circuit', 'tenth circuit']),
  court('ca3', 'U.S. Court of Appeals for the Third Circuit', 'federal', 'PA', 'appellate', 'Fed. R. App. P. 32(a); 3d Cir. L.A.R. 32.1', ['united states court of appeals for the third circuit', 'court of appeals for the third circuit', 'third circuit']),
  // federal
  court('federal', 'Federal district court (general)', 'general', null, 'general', 'Fed. R. Civ. P. 7(b)(2), 10(a)', []),
  // fl
  court('fl-trial', 'Florida Circuit Court', 'state', 'FL', 'trial', 'Fla. R. Gen. Prac. & Jud. Admin. 2.520', ['circuit court of the', 'judicial circuit in and for', 'county, florida', 'florida']),
  court('fl-appellate', 'Florida District Court of Appeal', 'state', 'FL', 'appellate', 'Fla. R. App. P. 9.045(b)', ['district court of appeal of florida', 'district court of appeal, state of florida', 'district court of appeal'], { size: 14, family: 'Arial', label: 'Case No.', status: 'verified' }),
  court('fl-supreme', 'Supreme Court of Florida', 'state', 'FL', 'supreme', 'Fla. R. App. P. 9.045(b)', ['supreme court of florida', 'florida supreme court'], { size: 14, family: 'Arial' }),
  court('md-fla', 'U.S. District Court, Middle District of Florida', 'federal', 'FL', 'trial', 'M.D. Fla. Local Rule 1.08', ['district court for the middle district of florida', 'middle district of florida'], { size: 14 }),
  court('nd-fla', 'U.S. District Court, Northern District of Florida', 'federal', 'FL', 'trial', 'N.D. Fla. Loc. R. 5.1(C)', ['district court for the northern district of florida', 'northern district of florida'], { size: 14 }),
  court('sd-fla', 'U.S. District Court, Southern District of Florida', 'federal', 'FL', 'trial', 'S.D. Fla. L.R. 5.1(a)', ['district court for the southern district of florida', 'southern district of florida'], { footnote: 10 }),
  // ga
  court('ga-trial', 'Georgia Superior Court', 'state', 'GA', 'trial', 'O.C.G.A. § 9-11-10', ['superior court of', 'county, state of georgia', 'georgia'], { label: 'Civil Action, File No.' }),
  court('ga-appellate', 'Court of Appeals of Georgia', 'state', 'GA', 'appellate', 'Ga. Ct. App. R. 24', ['court of appeals of the state of georgia', 'court of appeals of georgia', 'georgia court of appeals'], { size: 14 }),
  court('ga-supreme', 'Supreme Court of Georgia', 'state', 'GA', 'supreme', 'Rules of the Supreme Court of Georgia', ['supreme court of the state of georgia', 'supreme court of georgia', 'georgia supreme court'], { size: 14 }),
  court('md-ga', 'U.S. District Court, Middle District of Georgia', 'federal', 'GA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of Georgia', ['district court for the middle district of georgia', 'middle district of georgia']),
  court('nd-ga', 'U.S. District Court, Northern District of Georgia', 'federal', 'GA', 'trial', 'N.D. Ga. LR 5.1(B), (C)', ['district court for the northern district of georgia', 'northern district of georgia'], { size: 14, margins: [1.5, 1, 1, 1], label: 'Civil Action File No.' }),
  court('sd-ga', 'U.S. District Court, Southern District of Georgia', 'federal', 'GA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Georgia', ['district court for the southern district of georgia', 'southern district of georgia']),
  // gu
  court('d-guam', 'U.S. District Court, District of Guam', 'federal', 'GU', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Guam', ['district court of guam', 'district of guam']),
  // hi
  court('hi-trial', 'Hawaiʻi Circuit Court', 'state', 'HI', 'trial', 'Haw. R. Cir. Ct. 3', ['circuit, state of hawaiʻi', 'circuit, state of hawaii', 'circuit court of the', 'hawaiʻi', 'hawaii']),
  court('hi-appellate', 'Hawaiʻi Intermediate Court of Appeals', 'state', 'HI', 'appellate', 'Haw. R. App. P. 32', ['intermediate court of appeals of the state of hawaiʻi', 'intermediate court of appeals of the state of hawaii', 'intermediate court of appeals'], { size: 14 }),
  court('hi-supreme', 'Supreme Court of the State of Hawaiʻi', 'state', 'HI', 'supreme', 'Haw. R. App. P. 32', ['supreme court of the state of hawaiʻi', 'supreme court of the state of hawaii', 'hawaiʻi supreme court', 'hawaii supreme court'], { size: 14 }),
  court('d-haw', 'U.S. District Court, District of Hawaii', 'federal', 'HI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Hawaii', ['district court for the district of hawaii', 'district of hawaii', 'district court for the district of hawaiʻi', 'district of hawaiʻi']),
  // ia
  court('ia-trial', 'Iowa District Court', 'state', 'IA', 'trial', 'Iowa Rules of Civil Procedure', ['iowa district court for', 'county, iowa', 'iowa']),
  court('ia-appellate', 'Iowa Court of Appeals', 'state', 'IA', 'appellate', 'Iowa R. App. P. 6.903(1)', ['court of appeals of iowa', 'iowa court of appeals'], { size: 14 }),
  court('ia-supreme', 'Iowa Supreme Court', 'state', 'IA', 'supreme', 'Iowa R. App. P. 6.903(1)', ['supreme court of iowa', 'iowa supreme court'], { size: 14 }),
  court('nd-iowa', 'U.S. District Court, Northern District of Iowa', 'federal', 'IA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Iowa', ['district court for the northern district of iowa', 'northern district of iowa']),
  court('sd-iowa', 'U.S. District Court, Southern District of Iowa', 'federal', 'IA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Iowa', ['district court for the southern district of iowa', 'southern district of iowa']),
  // id
  court('id-trial', 'Idaho District Court', 'state', 'ID', 'trial', 'I.R.C.P. 10', ['district court of the', 'judicial district of the state of idaho', 'idaho']),
  court('id-appellate', 'Idaho Court of Appeals', 'state', 'ID', 'appellate', 'I.A.R. 34, 35', ['court of appeals of the state of idaho', 'idaho court of appeals']),
  court('id-supreme', 'Supreme Court of Idaho', 'state', 'ID', 'supreme', 'I.A.R. 34, 35', ['supreme court of the state of idaho', 'idaho supreme court']),
  court('d-idaho', 'U.S. District Court, District of Idaho', 'federal', 'ID', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Idaho', ['district court for the district of idaho', 'district of idaho']),
  // il
  court('il-trial', 'Illinois Circuit Court', 'state', 'IL', 'trial', 'Ill. S. Ct. R. 10, 131', ['circuit court of', 'county, illinois', 'illinois']),
  court('il-appellate', 'Illinois Appellate Court', 'state', 'IL', 'appellate', 'Ill. S. Ct. R. 341(a)', ['appellate court of illinois', 'illinois appellate court']),
  court('il-supreme', 'Supreme Court of Illinois', 'state', 'IL', 'supreme', 'Ill. S. Ct. R. 341(a)', ['supreme court of illinois', 'illinois supreme court']),
  court('cd-ill', 'U.S. District Court, Central District of Illinois', 'federal', 'IL', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Central District of Illinois', ['district court for the central district of illinois', 'central district of illinois']),
  court('nd-ill', 'U.S. District Court, Northern District of Illinois', 'federal', 'IL', 'trial', 'N.D. Ill. LR 5.2(c)', ['district court for the northern district of illinois', 'northern district of illinois'], { footnote: 11 }),
  court('sd-ill', 'U.S. District Court, Southern District of Illinois', 'federal', 'IL', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Illinois', ['district court for the southern district of illinois', 'southern district of illinois']),
  // in
  court('in-trial', 'Indiana Circuit and Superior Courts', 'state', 'IN', 'trial', 'Ind. Trial R. 10', ['superior court', 'circuit court', 'county, indiana', 'indiana'], { label: 'Cause No.' }),
  court('in-appellate', 'Indiana Court of Appeals', 'state', 'IN', 'appellate', 'Ind. App. R. 43', ['court of appeals of indiana', 'indiana court of appeals']),
  court('in-supreme', 'Indiana Supreme Court', 'state', 'IN', 'supreme', 'Ind. App. R. 43', ['supreme court of indiana', 'indiana supreme court']),
  court('nd-ind', 'U.S. District Court, Northern District of Indiana', 'federal', 'IN', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Indiana', ['district court for the northern district of indiana', 'northern district of indiana']),
  court('sd-ind', 'U.S. District Court, Southern District of Indiana', 'federal', 'IN', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Indiana', ['district court for the southern district of indiana', 'southern district of indiana']),
  // ks
  court('ks-trial', 'Kansas District Court', 'state', 'KS', 'trial', 'K.S.A. 60-210', ['district court of', 'county, kansas', 'kansas']),
  court('ks-appellate', 'Kansas Court of Appeals', 'state', 'KS', 'appellate', 'Kan. Sup. Ct. R. 6.07', ['court of appeals of the state of kansas', 'kansas court of appeals']),
  court('ks-supreme', 'Supreme Court of Kansas', 'state', 'KS', 'supreme', 'Kan. Sup. Ct. R. 6.07', ['supreme court of the state of kansas', 'kansas supreme court']),
  court('d-kan', 'U.S. District Court, District of Kansas', 'federal', 'KS', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Kansas', ['district court for the district of kansas', 'district of kansas']),
  // ky
  court('ky-trial', 'Kentucky Circuit Court', 'state', 'KY', 'trial', 'Ky. CR 7.02, 10.01', ['circuit court', 'commonwealth of kentucky', 'kentucky'], { label: 'Civil Action No.' }),
  court('ky-appellate', 'Kentucky Court of Appeals', 'state', 'KY', 'appellate', 'Ky. RAP 31, 32', ['commonwealth of kentucky court of appeals', 'kentucky court of appeals', 'court of appeals']),
  court('ky-supreme', 'Supreme Court of Kentucky', 'state', 'KY', 'supreme', 'Ky. RAP 31, 32', ['supreme court of kentucky', 'kentucky supreme court']),
  court('ed-ky', 'U.S. District Court, Eastern District of Kentucky', 'federal', 'KY', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Kentucky', ['district court for the eastern district of kentucky', 'eastern district of kentucky']),
  court('wd-ky', 'U.S. District Court, Western District of Kentucky', 'federal', 'KY', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Kentucky', ['district court for the western district of kentucky', 'western district of kentucky']),
  // la
  court('la-trial', 'Louisiana District Court', 'state', 'LA', 'trial', 'La. Dist. Ct. R. (Louisiana District Court Rules)', ['civil district court for the parish of', 'judicial district court', 'parish of', 'state of louisiana'], { margins: [2, 1, 1, 1], page: [8.5, 14] }),
  court('la-appellate', 'Louisiana Court of Appeal', 'state', 'LA', 'appellate', 'Unif. Rules La. Cts. App. 2-12.2', ['court of appeal, state of louisiana', 'louisiana court of appeal', 'court of appeal'], { size: 14 }),
  court('la-supreme', 'Supreme Court of Louisiana', 'state', 'LA', 'supreme', 'La. Sup. Ct. R. VII', ['supreme court of the state of louisiana', 'supreme court of louisiana', 'louisiana supreme court'], { size: 14, page: [8.5, 14] }),
  court('ed-la', 'U.S. District Court, Eastern District of Louisiana', 'federal', 'LA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Louisiana', ['district court for the eastern district of louisiana', 'eastern district of louisiana']),
  court('md-la', 'U.S. District Court, Middle District of Louisiana', 'federal', 'LA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of Louisiana', ['district court for the middle district of louisiana', 'middle district of louisiana']),
  court('wd-la', 'U.S. District Court, Western District of Louisiana', 'federal', 'LA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Louisiana', ['district court for the western district of louisiana', 'western district of louisiana']),
  // ma
  court('ma-trial', 'Massachusetts Superior Court', 'state', 'MA', 'trial', 'Mass. R. Civ. P. 10; Mass. Super. Ct. R. 9A', ['superior court department', 'commonwealth of massachusetts', 'massachusetts'], { label: 'Civil Action No.' }),
  court('ma-appellate', 'Massachusetts Appeals Court', 'state', 'MA', 'appellate', 'Mass. R. A. P. 20(a)', ['appeals court of the commonwealth of massachusetts', 'massachusetts appeals court', 'appeals court'], { size: 14 }),
  court('ma-supreme', 'Massachusetts Supreme Judicial Court', 'state', 'MA', 'supreme', 'Mass. R. A. P. 20(a)', ['supreme judicial court for the commonwealth of massachusetts', 'massachusetts supreme judicial court', 'supreme judicial court'], { size: 14 }),
  court('d-mass', 'U.S. District Court, District of Massachusetts', 'federal', 'MA', 'trial', 'D. Mass. L.R. 5.1(a)', ['district court for the district of massachusetts', 'district of massachusetts'], { label: 'Civil Action No.' }),
  // md
  court('md-trial', 'Maryland Circuit Court', 'state', 'MD', 'trial', 'Md. Rule 1-301', ['circuit court for', 'county, maryland', 'maryland']),
  court('md-district', 'District Court of Maryland', 'state', 'MD', 'trial', 'Md. Rule 3-301; Md. Rule 1-301', ['district court of maryland', 'district court of maryland for']),
  court('md-appellate', 'Appellate Court of Maryland', 'state', 'MD', 'appellate', 'Md. Rule 8-112', ['appellate court of maryland', 'court of special appeals of maryland'], { size: 13 }),
  court('md-supreme', 'Supreme Court of Maryland', 'state', 'MD', 'supreme', 'Md. Rule 8-112', ['supreme court of maryland', 'court of appeals of maryland'], { size: 13 }),
  court('d-md', 'U.S. District Court, District of Maryland', 'federal', 'MD', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Maryland', ['district court for the district of maryland', 'district of maryland'], { label: 'Civil No.' }),
  // me
  court('me-trial', 'Maine Superior Court', 'state', 'ME', 'trial', 'Me. R. Civ. P. 7(f), 10', ['superior court', 'state of maine', 'maine'], { label: 'Docket No.' }),
  court('me-district', 'Maine District Court', 'state', 'ME', 'trial', 'Me. R. Civ. P. 7(f), 10', ['district court', 'location:'], { label: 'Docket No.' }),
  court('me-supreme', 'Maine Supreme Judicial Court', 'state', 'ME', 'supreme', 'Me. R. App. P. 7A(g)', ['maine supreme judicial court', 'sitting as the law court', 'supreme judicial court'], { size: 14, footnote: 11, label: 'Law Court Docket No.', status: 'verified' }),
  court('d-me', 'U.S. District Court, District of Maine', 'federal', 'ME', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Maine', ['district court for the district of maine', 'district of maine']),
  // mi
  court('mi-trial', 'Michigan Circuit Court', 'state', 'MI', 'trial', 'MCR 1.109(D)', ['circuit court for the county of', 'state of michigan', 'michigan']),
  court('mi-appellate', 'Michigan Court of Appeals', 'state', 'MI', 'appellate', 'MCR 7.212(B)', ['michigan court of appeals', 'court of appeals of michigan'], { label: 'COA No.' }),
  court('mi-supreme', 'Michigan Supreme Court', 'state', 'MI', 'supreme', 'MCR 7.312(A)', ['michigan supreme court', 'supreme court of michigan'], { label: 'MSC No.' }),
  court('ed-mich', 'U.S. District Court, Eastern District of Michigan', 'federal', 'MI', 'trial', 'E.D. Mich. LR 5.1(a)', ['district court for the eastern district of michigan', 'eastern district of michigan'], { size: 14 }),
  court('wd-mich', 'U.S. District Court, Western District of Michigan', 'federal', 'MI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Michigan', ['district court for the western district of michigan', 'western district of michigan']),
  // mn
  court('mn-trial', 'Minnesota District Court', 'state', 'MN', 'trial', 'Minn. R. Civ. P. 10; Minn. Gen. R. Prac.', ['district court', 'judicial district', 'state of minnesota', 'minnesota'], { label: 'File No.' }),
  court('mn-appellate', 'Minnesota Court of Appeals', 'state', 'MN', 'appellate', 'Minn. R. Civ. App. P. 132.01', ['state of minnesota in court of appeals', 'minnesota court of appeals'], { size: 13, label: 'Appellate Case No.' }),
  court('mn-supreme', 'Minnesota Supreme Court', 'state', 'MN', 'supreme', 'Minn. R. Civ. App. P. 132.01', ['state of minnesota in supreme court', 'minnesota supreme court'], { size: 13, label: 'Appellate Case No.' }),
  court('d-minn', 'U.S. District Court, District of Minnesota', 'federal', 'MN', 'trial', 'D. Minn. LR 7.1(h)', ['district court for the district of minnesota', 'district of minnesota'], { size: 13 }),
  // mo
  court('mo-trial', 'Missouri Circuit Court', 'state', 'MO', 'trial', 'Mo. Sup. Ct. R. 55', ['circuit court of', 'county, missouri', 'missouri']),
  court('mo-appellate', 'Missouri Court of Appeals', 'state', 'MO', 'appellate', 'Mo. Sup. Ct. R. 84.06', ['missouri court of appeals', 'court of appeals of missouri'], { size: 13 }),
  court('mo-supreme', 'Supreme Court of Missouri', 'state', 'MO', 'supreme', 'Mo. Sup. Ct. R. 84.06', ['supreme court of missouri', 'missouri supreme court'], { size: 13 }),
  court('ed-mo', 'U.S. District Court, Eastern District of Missouri', 'federal', 'MO', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Missouri', ['district court for the eastern district of missouri', 'eastern district of missouri']),
  court('wd-mo', 'U.S. District Court, Western District of Missouri', 'federal', 'MO', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Missouri', ['district court for the western district of missouri', 'western district of missouri']),
  // mp
  court('d-nmi', 'U.S. District Court, District of the Northern Mariana Islands', 'federal', 'MP', 'trial', 'Fed. R. Civ. P. 10; local rules of the District of the Northern Mariana Islands', ['district court for the northern mariana islands', 'northern mariana islands'], { lineNumbers: true }),
  // ms
  court('ms-trial', 'Mississippi Circuit or Chancery Court', 'state', 'MS', 'trial', 'Miss. R. Civ. P. 10', ['circuit court of', 'chancery court of', 'county, mississippi', 'mississippi'], { label: 'Cause No.' }),
  court('ms-appellate', 'Mississippi Court of Appeals', 'state', 'MS', 'appellate', 'M.R.A.P. 32', ['court of appeals of the state of mississippi', 'mississippi court of appeals']),
  court('ms-supreme', 'Supreme Court of Mississippi', 'state', 'MS', 'supreme', 'M.R.A.P. 32', ['supreme court of the state of mississippi', 'supreme court of mississippi', 'mississippi supreme court']),
  court('nd-miss', 'U.S. District Court, Northern District of Mississippi', 'federal', 'MS', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Mississippi', ['district court for the northern district of mississippi', 'northern district of mississippi']),
  court('sd-miss', 'U.S. District Court, Southern District of Mississippi', 'federal', 'MS', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Mississippi', ['district court for the southern district of mississippi', 'southern district of mississippi']),
  // mt
  court('mt-trial', 'Montana District Court', 'state', 'MT', 'trial', 'Montana Uniform District Court Rules', ['district court of the', 'judicial district', 'county, montana', 'montana'], { label: 'Cause No.' }),
  court('mt-supreme', 'Montana Supreme Court', 'state', 'MT', 'supreme', 'Mont. R. App. P. 11', ['supreme court of the state of montana', 'montana supreme court'], { size: 14 }),
  court('d-mont', 'U.S. District Court, District of Montana', 'federal', 'MT', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Montana', ['district court for the district of montana', 'district of montana']),
  // nc
  court('nc-trial', 'North Carolina Superior Court', 'state', 'NC', 'trial', 'N.C. Gen. R. Prac. Super. & Dist. Ct. 5', ['general court of justice', 'superior court division', 'north carolina'], { label: 'File No.' }),
  court('nc-appellate', 'North Carolina Court of Appeals', 'state', 'NC', 'appellate', 'N.C. R. App. P. 26(g), 28', ['north carolina court of appeals', 'court of appeals of north carolina']),
  court('nc-supreme', 'Supreme Court of North Carolina', 'state', 'NC', 'supreme', 'N.C. R. App. P. 26(g), 28', ['supreme court of north carolina', 'north carolina supreme court']),
  court('ed-nc', 'U.S. District Court, Eastern District of North Carolina', 'federal', 'NC', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of North Carolina', ['district court for the eastern district of north carolina', 'eastern district of north carolina']),
  court('md-nc', 'U.S. District Court, Middle District of North Carolina', 'federal', 'NC', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of North Carolina', ['district court for the middle district of north carolina', 'middle district of north carolina']),
  court('wd-nc', 'U.S. District Court, Western District of North Carolina', 'federal', 'NC', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of North Carolina', ['district court for the western district of north carolina', 'western district of north carolina']),
  // nd
  court('nd-trial', 'North Dakota District Court', 'state', 'ND', 'trial', 'N.D. R. Civ. P. 10; North Dakota Rules of Court', ['district court', 'judicial district', 'state of north dakota', 'north dakota']),
  court('nd-supreme', 'North Dakota Supreme Court', 'state', 'ND', 'supreme', 'N.D. R. App. P. 32', ['supreme court state of north dakota', 'north dakota supreme court']),
  court('d-nd', 'U.S. District Court, District of North Dakota', 'federal', 'ND', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of North Dakota', ['district court for the district of north dakota', 'district of north dakota']),
  // ne
  court('ne-trial', 'Nebraska District Court', 'state', 'NE', 'trial', 'Neb. Ct. R. ch. 6 (district courts)', ['in the district court of', 'county, nebraska', 'district court of'], { family: 'Century Schoolbook', margins: [1.5, 1.5, 1.5, 1.5], spacing: 1, status: 'verified' }),
  court('ne-appellate', 'Nebraska Court of Appeals', 'state', 'NE', 'appellate', 'Neb. Ct. R. App. P. § 2-103', ['nebraska court of appeals', 'court of appeals of nebraska'], { family: 'Century Schoolbook', spacing: 1 }),
  court('ne-supreme', 'Nebraska Supreme Court', 'state', 'NE', 'supreme', 'Neb. Ct. R. App. P. § 2-103', ['supreme court of nebraska', 'nebraska supreme court'], { family: 'Century Schoolbook', spacing: 1 }),
  court('d-neb', 'U.S. District Court, District of Nebraska', 'federal', 'NE', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Nebraska', ['district court for the district of nebraska', 'district of nebraska']),
  // nh
  court('nh-trial', 'New Hampshire Superior Court', 'state', 'NH', 'trial', 'Rules of the New Hampshire Superior Court', ['superior court', 'state of new hampshire', 'new hampshire'], { label: 'Docket No.' }),
  court('nh-circuit', 'New Hampshire Circuit Court', 'state', 'NH', 'trial', 'Rules of the New Hampshire Circuit Court', ['new hampshire circuit court', 'circuit court', 'family division', 'district division', 'probate division'], { label: 'Docket No.' }),
  court('nh-supreme', 'New Hampshire Supreme Court', 'state', 'NH', 'supreme', 'N.H. Sup. Ct. R. 16', ['supreme court of new hampshire', 'new hampshire supreme court'], { size: 14 }),
  court('d-nh', 'U.S. District Court, District of New Hampshire', 'federal', 'NH', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of New Hampshire', ['district court for the district of new hampshire', 'district of new hampshire']),
  // nj
  court('nj-trial', 'New Jersey Superior Court', 'state', 'NJ', 'trial', 'N.J. Ct. R. 1:4-9', ['superior court of new jersey', 'law division', 'chancery division', 'new jersey'], { label: 'Docket No.' }),
  court('nj-appellate', 'New Jersey Superior Court, Appellate Division', 'state', 'NJ', 'appellate', 'N.J. Ct. R. 2:6-10', ['superior court of new jersey, appellate division', 'appellate division'], { size: 14, label: 'Docket No.' }),
  court('nj-supreme', 'Supreme Court of New Jersey', 'state', 'NJ', 'supreme', 'N.J. Ct. R. 2:6-10', ['supreme court of new jersey', 'new jersey supreme court'], { size: 14, label: 'Docket No.' }),
  court('d-nj', 'U.S. District Court, District of New Jersey', 'federal', 'NJ', 'trial', 'D.N.J. L. Civ. R. 7.2(d)', ['district court for the district of new jersey', 'district of new jersey'], { size: 14, label: 'Civil Action No.' }),
  // nm
  court('nm-trial', 'New Mexico District Court', 'state', 'NM', 'trial', 'Rule 1-010 NMRA', ['judicial district court', 'county of', 'state of new mexico', 'new mexico']),
  court('nm-appellate', 'New Mexico Court of Appeals', 'state', 'NM', 'appellate', 'Rule 12-305 NMRA', ['court of appeals of the state of new mexico', 'new mexico court of appeals']),
  court('nm-supreme', 'Supreme Court of New Mexico', 'state', 'NM', 'supreme', 'Rule 12-305 NMRA', ['supreme court of the state of new mexico', 'new mexico supreme court']),
  court('d-nm', 'U.S. District Court, District of New Mexico', 'federal', 'NM', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of New Mexico', ['district court for the district of new mexico', 'district of new mexico']),
  // nv
  court('nv-trial', 'Nevada District Court', 'state', 'NV', 'trial', 'Nevada District Court Rules', ['district court', 'clark county, nevada', 'county, nevada', 'nevada']),
  court('nv-appellate', 'Nevada Court of Appeals', 'state', 'NV', 'appellate', 'NRAP 32(a)', ['court of appeals of the state of nevada', 'nevada court of appeals'], { size: 14 }),
  court('nv-supreme', 'Supreme Court of Nevada', 'state', 'NV', 'supreme', 'NRAP 32(a)', ['supreme court of the state of nevada', 'nevada supreme court'], { size: 14 }),
  court('d-nev', 'U.S. District Court, District of Nevada', 'federal', 'NV', 'trial', 'D. Nev. LR IA 10-1', ['district court for the district of nevada', 'district of nevada'], { pleading: true }),
  // ny
  court('ny-trial', 'New York Supreme Court', 'state', 'NY', 'trial', '22 NYCRR 202.5(a)', ['supreme court of the state of new york', 'new york supreme court', 'county of'], { footnote: 10, label: 'Index No.', status: 'verified' }),
  court('ny-appellate', 'New York Supreme Court, Appellate Division', 'state', 'NY', 'appellate', '22 NYCRR 1250.8', ['appellate division', 'supreme court of the state of new york, appellate division'], { size: 14, footnote: 12, label: 'Docket No.' }),
  court('ny-supreme', 'New York Court of Appeals', 'state', 'NY', 'supreme', '22 NYCRR 500.1', ['court of appeals of the state of new york', 'new york court of appeals', 'court of appeals'], { size: 14, footnote: 12 }),
  court('ed-ny', 'U.S. District Court, Eastern District of New York', 'federal', 'NY', 'trial', 'S.D.N.Y. & E.D.N.Y. Local Civ. R. 11.1', ['district court for the eastern district of new york', 'eastern district of new york']),
  court('nd-ny', 'U.S. District Court, Northern District of New York', 'federal', 'NY', 'trial', 'N.D.N.Y. L.R. 10.1', ['district court for the northern district of new york', 'northern district of new york']),
  court('sd-ny', 'U.S. District Court, Southern District of New York', 'federal', 'NY', 'trial', 'S.D.N.Y. & E.D.N.Y. Local Civ. R. 11.1', ['district court for the southern district of new york', 'southern district of new york']),
  court('wd-ny', 'U.S. District Court, Western District of New York', 'federal', 'NY', 'trial', 'W.D.N.Y. Loc. R. Civ. P. 10', ['district court for the western district of new york', 'western district of new york']),
  // oh
  court('oh-trial', 'Ohio Court of Common Pleas', 'state', 'OH', 'trial', 'Ohio Civ. R. 10', ['court of common pleas', 'county, ohio', 'ohio']),
  court('oh-appellate', 'Ohio Court of Appeals', 'state', 'OH', 'appellate', 'Ohio App. R. 19', ['court of appeals of ohio', 'ohio court of appeals', 'appellate district']),
  court('oh-supreme', 'Supreme Court of Ohio', 'state', 'OH', 'supreme', 'S. Ct. Prac. R. 3.10', ['supreme court of ohio', 'ohio supreme court']),
  court('nd-ohio', 'U.S. District Court, Northern District of Ohio', 'federal', 'OH', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Ohio', ['district court for the northern district of ohio', 'northern district of ohio']),
  court('sd-ohio', 'U.S. District Court, Southern District of Ohio', 'federal', 'OH', 'trial', 'S.D. Ohio Civ. R. 5.1', ['district court for the southern district of ohio', 'southern district of ohio']),
  // ok
  court('ok-trial', 'Oklahoma District Court', 'state', 'OK', 'trial', 'Rules for the District Courts of Oklahoma', ['district court of', 'county, state of oklahoma', 'oklahoma']),
  court('ok-appellate', 'Oklahoma Court of Civil Appeals', 'state', 'OK', 'appellate', 'Okla. Sup. Ct. R. 1.11', ['court of civil appeals of the state of oklahoma', 'oklahoma court of civil appeals']),
  court('ok-supreme', 'Supreme Court of Oklahoma', 'state', 'OK', 'supreme', 'Okla. Sup. Ct. R. 1.11', ['supreme court of the state of oklahoma', 'oklahoma supreme court']),
  court('ok-criminal-appeals', 'Oklahoma Court of Criminal Appeals', 'state', 'OK', 'supreme', 'Okla. Ct. Crim. App. R. 3.5', ['court of criminal appeals of the state of oklahoma', 'oklahoma court of criminal appeals'], { caption: 'stacked' }),
  court('ed-okla', 'U.S. District Court, Eastern District of Oklahoma', 'federal', 'OK', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Oklahoma', ['district court for the eastern district of oklahoma', 'eastern district of oklahoma']),
  court('nd-okla', 'U.S. District Court, Northern District of Oklahoma', 'federal', 'OK', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of Oklahoma', ['district court for the northern district of oklahoma', 'northern district of oklahoma']),
  court('wd-okla', 'U.S. District Court, Western District of Oklahoma', 'federal', 'OK', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Oklahoma', ['district court for the western district of oklahoma', 'western district of oklahoma']),
  // or
  court('or-trial', 'Oregon Circuit Court', 'state', 'OR', 'trial', 'Or. UTCR 2.010', ['circuit court of the state of oregon', 'oregon circuit court', 'oregon']),
  court('or-appellate', 'Oregon Court of Appeals', 'state', 'OR', 'appellate', 'ORAP 5.05', ['in the court of appeals of the state of oregon', 'court of appeals of the state of oregon', 'oregon'], { size: 14, margins: [0.75, 1, 0.75, 1.25], label: 'CA', status: 'verified' }),
  court('or-supreme', 'Oregon Supreme Court', 'state', 'OR', 'supreme', 'ORAP 5.05', ['in the supreme court of the state of oregon', 'supreme court of the state of oregon', 'oregon supreme court'], { size: 14, margins: [0.75, 1, 0.75, 1.25], label: 'SC' }),
  court('d-or', 'U.S. District Court, District of Oregon', 'federal', 'OR', 'trial', 'D. Or. LR 10-1', ['district court for the district of oregon', 'district of oregon']),
  // pa
  court('pa-trial', 'Pennsylvania Court of Common Pleas', 'state', 'PA', 'trial', 'Pa. R. Civ. P. 204.1', ['court of common pleas', 'county, pennsylvania', 'pennsylvania']),
  court('pa-appellate', 'Superior Court of Pennsylvania', 'state', 'PA', 'appellate', 'Pa. R.A.P. 124(a)', ['superior court of pennsylvania', 'pennsylvania superior court'], { size: 14, footnote: 12 }),
  court('pa-commonwealth', 'Commonwealth Court of Pennsylvania', 'state', 'PA', 'appellate', 'Pa. R.A.P. 124(a)', ['commonwealth court of pennsylvania', 'commonwealth court'], { size: 14, footnote: 12 }),
  court('pa-supreme', 'Supreme Court of Pennsylvania', 'state', 'PA', 'supreme', 'Pa. R.A.P. 124(a)', ['supreme court of pennsylvania', 'pennsylvania supreme court'], { size: 14, footnote: 12 }),
  court('ed-pa', 'U.S. District Court, Eastern District of Pennsylvania', 'federal', 'PA', 'trial', 'E.D. Pa. Local Civ. R. 5.1', ['district court for the eastern district of pennsylvania', 'eastern district of pennsylvania'], { label: 'Civil Action No.' }),
  court('md-pa', 'U.S. District Court, Middle District of Pennsylvania', 'federal', 'PA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of Pennsylvania', ['district court for the middle district of pennsylvania', 'middle district of pennsylvania']),
  court('wd-pa', 'U.S. District Court, Western District of Pennsylvania', 'federal', 'PA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Pennsylvania', ['district court for the western district of pennsylvania', 'western district of pennsylvania']),
  // pr
  court('pr-trial', 'Tribunal de Primera Instancia de Puerto Rico', 'state', 'PR', 'trial', 'Reglas de Procedimiento Civil de Puerto Rico', ['tribunal de primera instancia', 'sala superior de', 'puerto rico']),
  court('pr-appellate', 'Tribunal de Apelaciones de Puerto Rico', 'state', 'PR', 'appellate', 'Reglamento del Tribunal de Apelaciones', ['tribunal de apelaciones de puerto rico', 'tribunal de apelaciones'], { family: 'Courier New', margins: [1, 0.5, 1, 1.5], label: 'Case No.', status: 'verified' }),
  court('pr-supreme', 'Tribunal Supremo de Puerto Rico', 'state', 'PR', 'supreme', 'Reglamento del Tribunal Supremo de Puerto Rico', ['tribunal supremo de puerto rico', 'tribunal supremo'], { page: [8.5, 14] }),
  court('d-pr', 'U.S. District Court, District of Puerto Rico', 'federal', 'PR', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Puerto Rico', ['district court for the district of puerto rico', 'district of puerto rico']),
  // ri
  court('ri-trial', 'Rhode Island Superior Court', 'state', 'RI', 'trial', 'R.I. Super. R. Civ. P. 10', ['superior court', 'state of rhode island', 'rhode island'], { label: 'C.A. No.' }),
  court('ri-supreme', 'Rhode Island Supreme Court', 'state', 'RI', 'supreme', 'R.I. Sup. Ct. R. Art. I', ['supreme court of rhode island', 'rhode island supreme court']),
  court('d-ri', 'U.S. District Court, District of Rhode Island', 'federal', 'RI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Rhode Island', ['district court for the district of rhode island', 'district of rhode island']),
  // sc
  court('sc-trial', 'South Carolina Court of Common Pleas', 'state', 'SC', 'trial', 'SCRCP 10', ['court of common pleas', 'county of', 'state of south carolina', 'south carolina']),
  court('sc-appellate', 'South Carolina Court of Appeals', 'state', 'SC', 'appellate', 'SCACR 267', ['south carolina court of appeals', 'court of appeals of south carolina']),
  court('sc-supreme', 'Supreme Court of South Carolina', 'state', 'SC', 'supreme', 'SCACR 267', ['supreme court of south carolina', 'south carolina supreme court']),
  court('d-sc', 'U.S. District Court, District of South Carolina', 'federal', 'SC', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of South Carolina', ['district court for the district of south carolina', 'district of south carolina'], { label: 'C.A. No.' }),
  // sd
  court('sd-trial', 'South Dakota Circuit Court', 'state', 'SD', 'trial', 'SDCL 15-6-10(a)', ['circuit court', 'judicial circuit', 'state of south dakota', 'south dakota']),
  court('sd-supreme', 'Supreme Court of South Dakota', 'state', 'SD', 'supreme', 'SDCL 15-26A-66', ['supreme court of the state of south dakota', 'south dakota supreme court']),
  court('d-sd', 'U.S. District Court, District of South Dakota', 'federal', 'SD', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of South Dakota', ['district court for the district of south dakota', 'district of south dakota']),
  // tn
  court('tn-trial', 'Tennessee Circuit and Chancery Courts', 'state', 'TN', 'trial', 'Tenn. R. Civ. P. 10', ['circuit court for', 'chancery court for', 'county, tennessee', 'tennessee']),
  court('tn-appellate', 'Tennessee Court of Appeals', 'state', 'TN', 'appellate', 'Tenn. R. App. P. 30', ['court of appeals of tennessee', 'tennessee court of appeals']),
  court('tn-supreme', 'Tennessee Supreme Court', 'state', 'TN', 'supreme', 'Tenn. R. App. P. 30', ['supreme court of tennessee', 'tennessee supreme court']),
  court('ed-tenn', 'U.S. District Court, Eastern District of Tennessee', 'federal', 'TN', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Tennessee', ['district court for the eastern district of tennessee', 'eastern district of tennessee']),
  court('md-tenn', 'U.S. District Court, Middle District of Tennessee', 'federal', 'TN', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Middle District of Tennessee', ['district court for the middle district of tennessee', 'middle district of tennessee']),
  court('wd-tenn', 'U.S. District Court, Western District of Tennessee', 'federal', 'TN', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Tennessee', ['district court for the western district of tennessee', 'western district of tennessee']),
  // tx
  court('tx-trial', 'Texas District Court', 'state', 'TX', 'trial', 'Tex. R. Civ. P. 45', ['judicial district', 'district court of', 'county, texas', 'texas'], { label: 'Cause No.' }),
  court('tx-appellate', 'Texas Court of Appeals', 'state', 'TX', 'appellate', 'Tex. R. App. P. 9.4', ['court of appeals for the', 'district of texas', 'court of appeals'], { size: 14, footnote: 12 }),
  court('tx-supreme', 'Supreme Court of Texas', 'state', 'TX', 'supreme', 'Tex. R. App. P. 9.4', ['supreme court of texas', 'texas supreme court'], { size: 14, footnote: 12 }),
  court('tx-crim-appeals', 'Texas Court of Criminal Appeals', 'state', 'TX', 'supreme', 'Tex. R. App. P. 9.4', ['court of criminal appeals of texas', 'texas court of criminal appeals'], { size: 14, footnote: 12, caption: 'stacked' }),
  court('ed-tex', 'U.S. District Court, Eastern District of Texas', 'federal', 'TX', 'trial', 'E.D. Tex. Local Rule CV-10(a)', ['district court for the eastern district of texas', 'eastern district of texas'], { footnote: 10, label: 'Civil Action No.' }),
  court('nd-tex', 'U.S. District Court, Northern District of Texas', 'federal', 'TX', 'trial', 'N.D. Tex. L. Civ. R. 10.1', ['district court for the northern district of texas', 'northern district of texas']),
  court('sd-tex', 'U.S. District Court, Southern District of Texas', 'federal', 'TX', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of Texas', ['district court for the southern district of texas', 'southern district of texas'], { label: 'Civil Action No.' }),
  court('wd-tex', 'U.S. District Court, Western District of Texas', 'federal', 'TX', 'trial', 'W.D. Tex. Local Rule CV-10', ['district court for the western district of texas', 'western district of texas']),
  // ut
  court('ut-trial', 'Utah District Court', 'state', 'UT', 'trial', 'Utah R. Civ. P. 10(d)', ['district court', 'judicial district', 'state of utah', 'utah'], { filer: true }),
  court('ut-business-chancery', 'Utah Business and Chancery Court', 'state', 'UT', 'trial', 'Utah R. Civ. P. 10(d)', ['business and chancery court'], { filer: true, heading: ['IN THE BUSINESS AND CHANCERY COURT', 'FOR THE STATE OF UTAH'], status: 'verified', checked: '2026-10-05' }),
  court('ut-appellate', 'Utah Court of Appeals', 'state', 'UT', 'appellate', 'Utah R. App. P. 27(b)', ['utah court of appeals', 'court of appeals of the state of utah'], { size: 13 }),
  court('ut-supreme', 'Utah Supreme Court', 'state', 'UT', 'supreme', 'Utah R. App. P. 27(b)', ['supreme court of the state of utah', 'utah supreme court'], { size: 13 }),
  court('d-utah', 'U.S. District Court, District of Utah', 'federal', 'UT', 'trial', 'DUCivR 10-1', ['district court for the district of utah', 'district of utah']),
  // va
  court('va-trial', 'Virginia Circuit Court', 'state', 'VA', 'trial', 'Va. Sup. Ct. R. 1:4', ['circuit court for the', 'circuit court of the city of', 'commonwealth of virginia', 'virginia']),
  court('va-appellate', 'Court of Appeals of Virginia', 'state', 'VA', 'appellate', 'Va. Sup. Ct. R. 5A:4', ['court of appeals of virginia', 'virginia court of appeals'], { size: 14, label: 'Record No.' }),
  court('va-supreme', 'Supreme Court of Virginia', 'state', 'VA', 'supreme', 'Va. Sup. Ct. R. 5:6', ['supreme court of virginia', 'virginia supreme court'], { size: 14, label: 'Record No.' }),
  court('ed-va', 'U.S. District Court, Eastern District of Virginia', 'federal', 'VA', 'trial', 'E.D. Va. Local Civ. R. 7(F)(3)', ['district court for the eastern district of virginia', 'eastern district of virginia'], { label: 'Civil Action No.' }),
  court('wd-va', 'U.S. District Court, Western District of Virginia', 'federal', 'VA', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Virginia', ['district court for the western district of virginia', 'western district of virginia']),
  // vi
  court('d-vi', 'U.S. District Court, District of the Virgin Islands', 'federal', 'VI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of the Virgin Islands', ['district court of the virgin islands', 'district of the virgin islands']),
  // vt
  court('vt-trial', 'Vermont Superior Court', 'state', 'VT', 'trial', 'V.R.C.P. 10', ['superior court', 'civil division', 'state of vermont', 'vermont'], { label: 'Docket No.' }),
  court('vt-supreme', 'Vermont Supreme Court', 'state', 'VT', 'supreme', 'V.R.A.P. 32', ['supreme court of vermont', 'vermont supreme court'], { label: 'Docket No.' }),
  court('d-vt', 'U.S. District Court, District of Vermont', 'federal', 'VT', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Vermont', ['district court for the district of vermont', 'district of vermont']),
  // wa
  court('wa-trial', 'Washington Superior Court', 'state', 'WA', 'trial', 'Wash. GR 14(a)', ['superior court of the state of washington', 'superior court of washington', 'washington']),
  court('wa-appellate', 'Washington Court of Appeals', 'state', 'WA', 'appellate', 'RAP 10.4(a)', ['court of appeals of the state of washington', 'washington court of appeals', 'court of appeals, division']),
  court('wa-supreme', 'Washington Supreme Court', 'state', 'WA', 'supreme', 'RAP 10.4(a)', ['supreme court of the state of washington', 'washington supreme court']),
  court('ed-wash', 'U.S. District Court, Eastern District of Washington', 'federal', 'WA', 'trial', 'E.D. Wash. LCivR 10(a)', ['district court for the eastern district of washington', 'eastern district of washington'], { size: 14, lineNumbers: true }),
  court('wd-wash', 'U.S. District Court, Western District of Washington', 'federal', 'WA', 'trial', 'W.D. Wash. LCR 10(e)', ['district court for the western district of washington', 'western district of washington'], { footnote: 10, lineNumbers: true }),
  // wi
  court('wi-trial', 'Wisconsin Circuit Court', 'state', 'WI', 'trial', 'Wis. Stat. § 802.04', ['circuit court', 'county, wisconsin', 'state of wisconsin', 'wisconsin']),
  court('wi-appellate', 'Wisconsin Court of Appeals', 'state', 'WI', 'appellate', 'Wis. Stat. § 809.19(8)(b)', ['court of appeals of wisconsin', 'wisconsin court of appeals'], { size: 13, footnote: 11, label: 'Appeal No.' }),
  court('wi-supreme', 'Wisconsin Supreme Court', 'state', 'WI', 'supreme', 'Wis. Stat. § 809.19(8)(b)', ['supreme court of wisconsin', 'wisconsin supreme court'], { size: 13, footnote: 11 }),
  court('ed-wis', 'U.S. District Court, Eastern District of Wisconsin', 'federal', 'WI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Eastern District of Wisconsin', ['district court for the eastern district of wisconsin', 'eastern district of wisconsin']),
  court('wd-wis', 'U.S. District Court, Western District of Wisconsin', 'federal', 'WI', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Western District of Wisconsin', ['district court for the western district of wisconsin', 'western district of wisconsin']),
  // wv
  court('wv-trial', 'West Virginia Circuit Court', 'state', 'WV', 'trial', 'W. Va. R. Civ. P. 10', ['circuit court of', 'county, west virginia', 'west virginia']),
  court('wv-appellate', 'Intermediate Court of Appeals of West Virginia', 'state', 'WV', 'appellate', 'W. Va. R. App. P. 38', ['intermediate court of appeals of west virginia', 'intermediate court of appeals']),
  court('wv-supreme', 'Supreme Court of Appeals of West Virginia', 'state', 'WV', 'supreme', 'W. Va. R. App. P. 38', ['supreme court of appeals of west virginia', 'supreme court of appeals']),
  court('nd-wva', 'U.S. District Court, Northern District of West Virginia', 'federal', 'WV', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Northern District of West Virginia', ['district court for the northern district of west virginia', 'northern district of west virginia']),
  court('sd-wva', 'U.S. District Court, Southern District of West Virginia', 'federal', 'WV', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the Southern District of West Virginia', ['district court for the southern district of west virginia', 'southern district of west virginia']),
  // wy
  court('wy-trial', 'Wyoming District Court', 'state', 'WY', 'trial', 'Wyo. R. Civ. P. 10; Uniform Rules for District Courts of Wyoming', ['district court', 'judicial district', 'county, wyoming', 'wyoming'], { label: 'Civil Action No.' }),
  court('wy-supreme', 'Wyoming Supreme Court', 'state', 'WY', 'supreme', 'W.R.A.P. 7.05', ['supreme court of wyoming', 'wyoming supreme court']),
  court('d-wyo', 'U.S. District Court, District of Wyoming', 'federal', 'WY', 'trial', 'Fed. R. Civ. P. 10; local civil rules of the District of Wyoming', ['district court for the district of wyoming', 'district of wyoming']),
];
