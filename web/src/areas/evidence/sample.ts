// The sample answers of the evidence writes. The evidence table itself lives with the other
// sample tables (the service layer's reads, the upload queue and the case folder use it too).
export {
  sampleAddAnnotation,
  sampleDeleteAnnotation,
  sampleEditEvidence,
  sampleFlagEvidence,
  sampleUnflagEvidence,
  type SampleEvidenceEdit,
} from '../../shared/sample/evidence';
