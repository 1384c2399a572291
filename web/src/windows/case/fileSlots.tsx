// The upload queue and the case folder fill their places in the case window.
import { AddFilesSheet, FirmDriveButton } from '../../shared/caseFolder';
import { UploadStatusButton } from '../../shared/uploads';
import { registerCaseSlot } from '../../areas/registry/caseSlots';

registerCaseSlot('uploadStatus', () => <UploadStatusButton />);
registerCaseSlot('driveButton', FirmDriveButton);
registerCaseSlot('addFiles', ({ matterId, paths, onClose }) => (
  <AddFilesSheet matterId={matterId} files={paths} onClose={onClose} />
));
