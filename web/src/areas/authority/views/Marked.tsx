// Marked words as mark elements between plain text: the service's text never becomes markup.
import type { TextPiece } from '../../../shared/authority/text';

export function Marked({ pieces, className }: { pieces: readonly TextPiece[]; className?: string }) {
  return (
    <>
      {pieces.map((piece, index) =>
        piece.marked ? (
          <mark key={index} className={className ?? 'au-mark'}>
            {piece.text}
          </mark>
        ) : (
          <span key={index}>{piece.text}</span>
        ),
      )}
    </>
  );
}
