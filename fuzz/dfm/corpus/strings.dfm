object A: T
  S1 = 'It''s '#147'quoted'#148#13#10 +
    'and joined' + #146
  S2 = ''
  L = ('a' + 'b' 'c' 12 -3 $FF name 1.5e-3)
end
