object A: T
  Font.Style = [fsBold
  object B: T
  end
