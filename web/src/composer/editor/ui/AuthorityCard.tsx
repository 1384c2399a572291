// The card shown while the pointer rests on an authority citation.
import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import {
  CARD_WIDTH, cardData, cardPlacement, propositionLine, type AuthorityCardData, type AuthorityCardKey, type AuthorityCardLoader,
} from './authorityCard';
import './views.css';

interface AuthorityCardProps {
  anchor: HTMLElement;
  cardKey: AuthorityCardKey;
  loader: AuthorityCardLoader;
}

export function AuthorityCard({ anchor, cardKey, loader }: AuthorityCardProps) {
  const [data, setData] = useState<AuthorityCardData | null>(null);
  useEffect(() => {
    let live = true;
    void cardData(loader, cardKey).then((answer) => {
      if (live) setData(answer);
    });
    return () => {
      live = false;
    };
  }, [loader, cardKey]);
  if (data === null) return null;
  const place = cardPlacement(anchor.getBoundingClientRect(), { width: window.innerWidth, height: window.innerHeight });
  return createPortal(
    <div
      className="composer-authority-card"
      role="tooltip"
      data-placement={place.above ? 'above' : 'below'}
      style={{
        width: CARD_WIDTH,
        left: place.left,
        ...(place.above ? { bottom: window.innerHeight - place.top } : { top: place.top }),
      }}
    >
      <div className="composer-card-title"><i>{data.title}</i></div>
      <div className="composer-card-meta">{data.court} {data.year} · {data.standing}</div>
      {data.propositions.length > 0 ? (
        <ul className="composer-card-props">
          {data.propositions.map((proposition, index) => <li key={index}>{propositionLine(proposition)}</li>)}
        </ul>
      ) : null}
      <div className="composer-card-date">Data of {data.asOf}</div>
    </div>,
    document.body,
  );
}
