// Reports, the audit log and the case export: the report and audit item views, and the Reports
// and Export Case sheets of the case window.
import { registerCaseSlot } from '../registry/caseSlots';
import { registerArea } from '../registry/views';
import { AuditItem } from './views/AuditItem';
import { ExportCaseSheet } from './views/ExportCaseSheet';
import { ReportItem } from './views/ReportItem';
import { ReportsSheet } from './views/ReportsSheet';

registerArea({ id: 'reports', items: { report: ReportItem, audit: AuditItem } });
registerCaseSlot('reports', ReportsSheet);
registerCaseSlot('exportCase', ExportCaseSheet);
