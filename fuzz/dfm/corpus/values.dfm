object A: T
  N1 = -9223372036854775808
  N2 = $7FFFFFFFFFFFFFFF
  F = 2.5E+10
  S = [a, b,c]
  E = []
  B = {00ff
   10 20}
  object B: T object C: T end end
end
